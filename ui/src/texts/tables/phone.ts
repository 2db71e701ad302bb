// Pairing, a phone's permissions, its notifications and the file line.

import { SERVICE_HOST, type TextTable } from "../table.ts";

export const phone = {
  phone: { en: "Your phone", tr: "Telefonun" },
  phoneNote: { en: "Asks you there when you are away", tr: "Başında değilken oradan sorar" },
  phoneQuiet: {
    en: "Doesn't take notifications. Open Quillet on it.",
    tr: "Bildirim almıyor. Telefonda Quillet'i aç.",
  },
  phoneTry: { en: "Try", tr: "Dene" },
  phoneSent: { en: "Sent", tr: "Gönderildi" },
  phoneNotSent: { en: "Not sent", tr: "Gönderilemedi" },
  sureRemove: { en: "Disconnect?", tr: "Ayrılsın mı?" },

  phoneTitle: { en: "Connect your phone", tr: "Telefonunu bağla" },
  phoneScan: {
    en: "Point your phone's camera at the code and open the page. On an iPhone, put it on the home screen first; the page says how.",
    tr: "Telefonunun kamerasını koda tut, çıkan sayfayı aç. iPhone'da önce ana ekrana eklemen gerekir, sayfa nasıl olduğunu söyler.",
  },
  phoneType: {
    en: `Or open ${SERVICE_HOST}/phone and type this code there:`,
    tr: `Ya da ${SERVICE_HOST}/phone adresini aç ve bu kodu yaz:`,
  },
  phoneMaking: { en: "Making a code", tr: "Kod hazırlanıyor" },
  phoneOver: { en: "The code is over. Make a new one.", tr: "Kodun süresi doldu. Yenisini al." },
  phonePairFailed: { en: "It didn't work. Is this computer online?", tr: "Olmadı. Bu bilgisayar internete bağlı mı?" },
  phoneSeals: {
    en: `Requests are sealed for your phone. ${SERVICE_HOST} only passes them on and can't read them.`,
    tr: `İstekler telefonun için şifrelenir. ${SERVICE_HOST} onları yalnızca iletir, okuyamaz.`,
  },

  appOpen: { en: "The app is open", tr: "Uygulama açık" },
  appNote: { en: "Quillet on your phone", tr: "Telefonundaki Quillet" },
  appMay: { en: "Permissions", tr: "İzinler" },
  mayAnswer: { en: "Answer requests", tr: "İstekleri yanıtlasın" },
  mayControl: { en: "Control this computer", tr: "Bilgisayarı yönetsin" },
  mayControlNote: {
    en: "Music, sound, timer, clipboard, lock and sleep",
    tr: "Müzik, ses, zamanlayıcı, pano, kilitleme ve uyutma",
  },
  mayRun: { en: "Run saved commands", tr: "Kayıtlı komutları çalıştırsın" },
  mayRunNote: {
    en: "Only those you saved here. Also stops servers.",
    tr: "Yalnız burada kaydettiklerini. Sunucuları da durdurur.",
  },
  mayTell: { en: "Give agents more work", tr: "Ajanlara iş versin" },
  mayTellNote: {
    en: "For when they are done. They still ask before anything risky, unless you told them not to.",
    tr: "Elindeki iş bitince yapması için. Ajan yine izin ister, sen kapatmadıysan.",
  },
  mayTalk: { en: "See your conversations with agents", tr: "Ajanlarla konuşmalarını görsün" },
  mayTalkNote: {
    en: "What you and Claude Code or Codex wrote, and the tools they used. Not what the tools gave back; keys and passwords are hidden.",
    tr: "Senin ve Claude Code ya da Codex'in yazdıkları, kullandıkları araçlar. Araçların çıktısı gitmez, anahtar ve parolalar gizlenir.",
  },
  mayNotices: { en: "See notifications", tr: "Bildirimleri görsün" },
  mayNoticesNote: { en: "Turn notifications on in Settings first", tr: "Önce Ayarlar’dan bildirimleri aç" },

  phoneHello: { en: "This is how your agents will reach you.", tr: "Ajanların sana böyle ulaşacak." },
  phoneFailed: {
    en: "The answer couldn't be sent. Open Quillet and try again.",
    tr: "Yanıt gönderilemedi. Quillet'i aç ve yeniden dene.",
  },
  phoneLimit: { en: "{p} of the limit is used up", tr: "Limitin {p} kadarı kullanıldı" },
  phoneComing: {
    en: "Your computer has files for you. Touch to fetch them.",
    tr: "Bilgisayarında senin için dosyalar var. Almak için dokun.",
  },

  sendToPhone: { en: "Send to {v}", tr: "Gönder: {v}" },
  openLine: { en: "Open", tr: "Aç" },
  phoneFiles: {
    en: "Files between your phone and this computer",
    tr: "Telefonunla bu bilgisayar arasında dosya aktar",
  },
  phoneWaitingNote: {
    en: "Open Quillet on the phone and touch Files. Same Wi-Fi, both of them.",
    tr: "Telefonda Quillet'i aç, Dosyalar'a dokun. İkisi de aynı Wi-Fi'da olmalı.",
  },
  phoneLinked: { en: "Connected to {v}", tr: "{v} bağlı" },
  phoneSending: { en: "Sending {v}", tr: "Gönderiliyor: {v}" },
  phoneSentFile: { en: "Sent: {v}", tr: "Gönderildi: {v}" },
  phoneReceiving: { en: "Receiving {v}", tr: "Alınıyor: {v}" },
  phoneReceived: { en: "On the shelf: {v}", tr: "Rafta: {v}" },
  phoneText: { en: "Text from the phone is on the clipboard.", tr: "Telefondan gelen metin panoda." },
  phoneSentText: { en: "The text is on the phone.", tr: "Metin telefonda." },
  phoneNoControl: {
    en: "Files need its permission “Control this computer”.",
    tr: "Dosyalar için “Bilgisayarı yönetsin” izni gerekir.",
  },
  phoneNoWay: {
    en: "The phone could not be reached. Both have to be on the same Wi-Fi.",
    tr: "Telefona ulaşılamadı. İkisi de aynı Wi-Fi'da olmalı.",
  },
} satisfies TextTable;

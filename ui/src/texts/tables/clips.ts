// Clipboard history and the shelf.

import type { TextTable } from "../table.ts";

export const clips = {
  clipsIntro: {
    en: "Keep your last 50 copies at hand: text, links, colors and pictures.",
    tr: "Son 50 kopyan elinin altında olsun: metin, bağlantı, renk ve resim.",
  },
  clipsPrivacy: {
    en: "They stay in this computer's memory and go when Quillet closes. Only what you pin is saved. Copies from password managers are never read.",
    tr: "Bu bilgisayarın belleğinde durur, Quillet kapanınca silinirler. Yalnız sabitlediklerin kaydedilir. Parola yöneticilerinden kopyalananlar asla okunmaz.",
  },
  clipsOn: { en: "Turn on clipboard history", tr: "Pano geçmişini aç" },
  clipsEmpty: {
    en: "Nothing copied yet. Your next copy shows up here.",
    tr: "Henüz bir şey kopyalanmadı. İlk kopyaladığın burada görünür.",
  },
  clipsNone: { en: "No copy matches “{q}”.", tr: "“{q}” ile eşleşen kopya yok." },
  searchClips: { en: "Search copies", tr: "Kopyalarda ara" },
  pinnedClips: { en: "Pinned", tr: "Sabitlenenler" },
  recentClips: { en: "Copied", tr: "Kopyalananlar" },
  clearClips: { en: "Clear", tr: "Temizle" },
  copied: { en: "Copied to the clipboard", tr: "Panoya kopyalandı" },
  copyClip: { en: "Copy: {v}", tr: "Kopyala: {v}" },
  pin: { en: "Pin", tr: "Sabitle" },
  unpin: { en: "Unpin", tr: "Sabitlemeyi kaldır" },
  removeClip: { en: "Remove", tr: "Kaldır" },
  secretClip: { en: "Looks like a key or a password", tr: "Anahtara ya da parolaya benziyor" },
  secretGoes: { en: "Forgotten after 5 minutes", tr: "5 dakika sonra unutulur" },
  show: { en: "Show", tr: "Göster" },
  hide: { en: "Hide", tr: "Gizle" },
  picture: { en: "Picture, {w} × {h}", tr: "Resim, {w} × {h}" },
  lines: { en: "{n} lines", tr: "{n} satır" },

  onShelf: { en: "On the shelf", tr: "Raftakiler" },
  shelfShots: { en: "Latest screenshots", tr: "Son ekran görüntüleri" },
  dropHere: {
    en: "Drop files here to keep them at hand",
    tr: "Elinin altında dursun istediğin dosyaları buraya bırak",
  },
  dropOnShelf: { en: "Put on the shelf", tr: "Rafa koy" },
  dropOnShelfNote: { en: "Files stay where they are", tr: "Dosyalar yerinde kalır" },
  toAgent: { en: "Send to an agent", tr: "Ajana gönder" },
  toOne: { en: "Send to {v}", tr: "Gönder: {v}" },
  toAgentNote: { en: "Into its prompt. You press Enter there.", tr: "İstemine eklenir. Enter'a orada sen basarsın." },
  noSessions: {
    en: "No session to send to yet. Start an agent and it shows up here.",
    tr: "Henüz gönderilecek oturum yok. Bir ajan başlat, burada görünür.",
  },
  copyText: { en: "Copy text from image", tr: "Metni kopyala" },
  readingText: { en: "Reading the text", tr: "Metin okunuyor" },
  copyFiles: { en: "Copy", tr: "Kopyala" },
  showInFolder: { en: "Show in folder", tr: "Klasörde göster" },
  keepOnShelf: { en: "Keep on the shelf", tr: "Rafta tut" },
  takeOff: { en: "Take off the shelf", tr: "Raftan kaldır" },
  shotAt: { en: "Screenshot {t}", tr: "Görüntü {t}" },
  gone: { en: "Not where it was", tr: "Yerinde yok" },
  folder: { en: "Folder", tr: "Klasör" },
  chosen: { en: "{n} selected", tr: "{n} seçili" },
  sentTo: {
    en: "In {v}’s prompt. Press Enter there to send it.",
    tr: "{v} istemine eklendi. Göndermek için orada Enter'a bas.",
  },
  sentOpened: {
    en: "Copied. Press Ctrl+V in the Claude conversation you want.",
    tr: "Kopyalandı. İstediğin Claude sohbetinde Ctrl+V'ye bas.",
  },
  sentCopied: {
    en: "Its window wasn't found. The path is copied, paste it there.",
    tr: "Penceresi bulunamadı. Yol kopyalandı, oraya yapıştır.",
  },
  filesCopied: { en: "Copied. Paste it where you need it.", tr: "Kopyalandı. İstediğin yere yapıştır." },
  textCopied: { en: "Text copied: {v}", tr: "Metin kopyalandı: {v}" },
  textNone: { en: "There is no text in this image.", tr: "Bu resimde metin yok." },
  textLanguage: {
    en: "Windows has no language to read text with. Add one under Settings, Time & language.",
    tr: "Windows'ta metin okuyacak bir dil yok. Ayarlar'da Saat ve dil bölümünden ekle.",
  },
  shelfFailed: { en: "That didn't work. The file may have moved.", tr: "Olmadı. Dosya taşınmış olabilir." },
} satisfies TextTable;

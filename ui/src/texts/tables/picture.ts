// The picture editor and shared links.

import { SERVICE_HOST, type TextTable } from "../table.ts";

export const picture = {
  editPicture: { en: "Edit", tr: "Düzenle" },
  toolHide: { en: "Hide", tr: "Gizle" },
  toolResize: { en: "Resize", tr: "Boyutlandır" },
  toolConvert: { en: "Shrink", tr: "Küçült" },
  toolShare: { en: "Share", tr: "Paylaş" },
  savePicture: { en: "Save a copy", tr: "Kopyasını kaydet" },
  pictureSaved: { en: "Saved and copied: {v}", tr: "Kaydedildi ve kopyalandı: {v}" },
  pictureNotSaved: { en: "It could not be saved beside the original.", tr: "Aslının yanına kaydedilemedi." },
  pictureUnreadable: { en: "This picture can’t be opened here.", tr: "Bu resim burada açılamıyor." },

  hideBar: { en: "Black bar", tr: "Siyah bant" },
  hideBlur: { en: "Blur", tr: "Bulanık" },
  findSensitive: { en: "Find sensitive text", tr: "Hassas metni bul" },
  hideHint: {
    en: "Drag over what nobody should see. Click a box to take it away.",
    tr: "Kimsenin görmemesi gereken yerin üstünden sürükle. Kaldırmak için kutuya tıkla.",
  },
  foundSensitive: {
    en: "Found and covered: {n}. Look at the rest yourself too.",
    tr: "Bulunup örtülen: {n}. Gerisine sen de bak.",
  },
  foundNoSensitive: {
    en: "Nothing that looks like an address, a number or a key. Look yourself too.",
    tr: "Adrese, numaraya ya da anahtara benzeyen bir şey yok. Sen de bir bak.",
  },

  width: { en: "Width", tr: "Genişlik" },
  height: { en: "Height", tr: "Yükseklik" },
  keepProportions: { en: "Keep proportions", tr: "Oranı koru" },

  format: { en: "Format", tr: "Biçim" },
  quality: { en: "Quality", tr: "Kalite" },
  qualityBest: { en: "Best", tr: "En iyi" },
  qualityGood: { en: "Good", tr: "İyi" },
  qualitySmall: { en: "Small", tr: "Küçük" },
  smallerBy: { en: "{p} smaller than {a}", tr: "Aslından ({a}) {p} daha küçük" },
  notSmaller: { en: "Not smaller than {a}", tr: "Aslından ({a}) küçük değil" },
  cleanNote: {
    en: "The copy carries no hidden data, such as a place or a camera.",
    tr: "Kopyada konum ya da kamera gibi gizli veriler bulunmaz.",
  },

  getLink: { en: "Get a link", tr: "Bağlantı al" },
  shareNote: {
    en: `Whoever has the link sees the picture for 7 days. It is sealed on this computer: ${SERVICE_HOST} keeps it and can't open it.`,
    tr: `Bağlantıyı alan herkes resmi 7 gün görebilir. Resim bu bilgisayarda şifrelenir: ${SERVICE_HOST} onu saklar ama açamaz.`,
  },
  shareMaking: { en: "Sealing and sending", tr: "Şifreleniyor ve gönderiliyor" },
  shareMade: {
    en: "The link is copied. Paste it where you like.",
    tr: "Bağlantı kopyalandı. İstediğin yere yapıştır.",
  },
  shareTooBig: { en: "The picture is larger than 10 MB. Shrink it first.", tr: "Resim 10 MB'tan büyük. Önce küçült." },
  shareTooMany: {
    en: "That was the last link for today. Try again tomorrow.",
    tr: "Bugünlük bağlantı hakkın bitti. Yarın yeniden dene.",
  },
  shareFailed: { en: "It didn't work. Is this computer online?", tr: "Olmadı. Bu bilgisayar internete bağlı mı?" },
  sharedLinks: { en: "Links that work", tr: "Çalışan bağlantılar" },
  shareCopied: { en: "The link is copied.", tr: "Bağlantı kopyalandı." },
  shareGone: { en: "Taken down. The link no longer works.", tr: "Kaldırıldı. Bağlantı artık çalışmıyor." },
  deleteLink: { en: "Take down", tr: "Kaldır" },
} satisfies TextTable;

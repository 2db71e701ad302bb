// The settings panel and updates.

import { SERVICE_HOST, type TextTable } from "../table.ts";

export const settings = {
  looks: { en: "Looks", tr: "Görünüm" },
  theme: { en: "Theme", tr: "Tema" },
  system: { en: "System", tr: "Sistem" },
  light: { en: "Light", tr: "Açık" },
  dark: { en: "Dark", tr: "Koyu" },
  ownColour: { en: "Own colour", tr: "Özel renk" },
  colour: { en: "Colour", tr: "Renk" },
  accent: { en: "Accent", tr: "Vurgu" },
  quilletBlue: { en: "Quillet blue", tr: "Quillet mavisi" },
  size: { en: "Size", tr: "Boyut" },
  sizeSmall: { en: "Small", tr: "Küçük" },
  sizeDefault: { en: "Normal", tr: "Normal" },
  sizeLarge: { en: "Large", tr: "Büyük" },
  sizeLarger: { en: "Larger", tr: "Daha büyük" },
  mascot: { en: "Show Pip", tr: "Pip'i göster" },

  where: { en: "Place", tr: "Konum" },
  edge: { en: "Edge", tr: "Kenar" },
  edgeLeft: { en: "Left", tr: "Sol" },
  edgeTop: { en: "Top", tr: "Üst" },
  edgeRight: { en: "Right", tr: "Sağ" },
  spot: { en: "Along the edge", tr: "Kenardaki yeri" },
  screen: { en: "Screen", tr: "Ekran" },
  screenMain: { en: "Main screen", tr: "Ana ekran" },
  hideFullscreen: { en: "Hide while an app fills the screen", tr: "Bir uygulama tam ekrandayken gizle" },

  atRest: { en: "At rest it shows", tr: "Beklerken gösterdikleri" },
  restTime: { en: "Time", tr: "Saat" },

  does: { en: "What it does", tr: "Özellikler" },
  searchSetting: { en: "Search this computer", tr: "Bu bilgisayarda ara" },
  searchNote: {
    en: "Keeps the names of your files in memory, from the first search on.",
    tr: "İlk aramadan itibaren dosyalarının adlarını bellekte tutar.",
  },
  notices: { en: "Announce notifications", tr: "Bildirimleri duyur" },
  noticesDenied: {
    en: "Windows doesn’t let Quillet see them.",
    tr: "Windows, Quillet’in bunları görmesine izin vermiyor.",
  },
  openSettings: { en: "Open settings", tr: "Ayarları aç" },
  clipsSetting: { en: "Clipboard history", tr: "Pano geçmişi" },
  phoneWhen: { en: "Ask on the phone", tr: "Telefondan sor" },
  phoneAway: { en: "When I'm away", tr: "Başında değilken" },
  phoneAlways: { en: "Always", tr: "Her zaman" },
  autostart: { en: "Start with Windows", tr: "Windows ile başlat" },
  language: { en: "Language", tr: "Dil" },

  shortcuts: { en: "Shortcuts", tr: "Kısayollar" },
  openShortcut: { en: "Open or close the panel", tr: "Paneli aç veya kapat" },
  answerShortcut: { en: "Approve or deny while a request is open", tr: "Bir istek açıkken onayla veya reddet" },

  about: { en: "About", tr: "Hakkında" },
  updates: { en: "Look for a new version every day", tr: "Her gün yeni sürüm var mı diye bak" },
  checkNow: { en: "Check now", tr: "Şimdi bak" },
  checking: { en: "Checking", tr: "Bakılıyor" },
  newest: { en: "This is the newest version", tr: "Bu en yeni sürüm" },
  unreachable: {
    en: `${SERVICE_HOST} didn't answer. Try again later.`,
    tr: `${SERVICE_HOST} yanıt vermedi. Sonra yeniden dene.`,
  },
  offer: { en: "Quillet v{v} is out", tr: "Quillet v{v} çıktı" },
  update: { en: "Update", tr: "Güncelle" },
  downloading: { en: "Downloading", tr: "İndiriliyor" },
  updateFailed: { en: "It didn't go through. Nothing was changed.", tr: "Olmadı. Hiçbir şey değişmedi." },
  updated: { en: "Quillet v{v} is in place", tr: "Quillet v{v} kuruldu" },
  report: { en: "Report a problem", tr: "Sorun bildir" },
  reportNote: { en: "Something wrong, or missing?", tr: "Yanlış ya da eksik bir şey mi var?" },
} satisfies TextTable;

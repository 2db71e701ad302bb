// Search, open windows, servers and saved commands.

import type { TextTable } from "../table.ts";

export const launcher = {
  searchPc: { en: "Search apps, files and folders", tr: "Uygulama, dosya ve klasör ara" },
  kindAll: { en: "All", tr: "Tümü" },
  kindApps: { en: "Apps", tr: "Uygulamalar" },
  kindFiles: { en: "Files", tr: "Dosyalar" },
  kindFolders: { en: "Folders", tr: "Klasörler" },
  kindImages: { en: "Images", tr: "Resimler" },
  kindApp: { en: "App", tr: "Uygulama" },
  indexing: { en: "Looking through the disk", tr: "Disk taranıyor" },
  foundNothing: { en: "Nothing is called “{q}”.", tr: "“{q}” adında bir şey yok." },
  openWindows: { en: "Open windows", tr: "Açık pencereler" },
  closeWindow: { en: "Close window", tr: "Pencereyi kapat" },

  runningServers: { en: "Running", tr: "Çalışan sunucular" },
  noServers: {
    en: "No server is running. Start one, with npm run dev for example, and it shows up here.",
    tr: "Çalışan sunucu yok. Örneğin npm run dev ile bir tane başlat, burada görünür.",
  },
  openInBrowser: { en: "Open in the browser", tr: "Tarayıcıda aç" },
  stopServer: { en: "Stop", tr: "Durdur" },
  sureStop: { en: "Stop it", tr: "Evet, durdur" },
  stopping: { en: "Stopping", tr: "Durduruluyor" },
  stopFailed: { en: "It didn't stop. It may need admin rights.", tr: "Durmadı. Yönetici izni gerekebilir." },

  savedCommands: { en: "Saved commands", tr: "Kayıtlı komutlar" },
  addCommand: { en: "Add", tr: "Ekle" },
  commandsHint: {
    en: "Keep the commands you type every day here. One click runs them in a terminal.",
    tr: "Her gün yazdığın komutları burada tut. Tek tıkla terminalde çalışırlar.",
  },
  whichProject: { en: "Which project is it for?", tr: "Hangi proje için?" },
  chooseFolder: { en: "Choose a folder", tr: "Klasör seç" },
  whichCommand: { en: "Command for {v}", tr: "{v} için komut" },
  typeCommand: { en: "Type a command and press Enter", tr: "Bir komut yaz ve Enter'a bas" },
  sureRun: { en: "Run it", tr: "Evet, çalıştır" },
  commandNotSaved: {
    en: "It wasn't saved. At most 24 commands, one line each.",
    tr: "Kaydedilmedi. En çok 24 komut olabilir, her biri tek satır.",
  },
  commandFailed: {
    en: "It could not be run. The folder may have moved.",
    tr: "Çalıştırılamadı. Klasör taşınmış olabilir.",
  },
} satisfies TextTable;

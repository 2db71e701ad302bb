// Approval and question cards, their outcomes, and the reasons for a risk.

import type { TextTable } from "../table.ts";

export const cards = {
  wantsCommand: { en: "{agent} wants to run a command", tr: "{agent} bir komut çalıştırmak istiyor" },
  wantsEdit: { en: "{agent} wants to edit a file", tr: "{agent} bir dosyayı düzenlemek istiyor" },
  wantsEdits: { en: "{agent} wants to change {n} files", tr: "{agent} {n} dosyayı değiştirmek istiyor" },
  wantsTool: { en: "{agent} wants to use {tool}", tr: "{agent}, {tool} aracını kullanmak istiyor" },
  wantsPlan: { en: "{agent} has a plan", tr: "{agent} bir plan hazırladı" },
  asks: { en: "{agent} has a question", tr: "{agent} bir şey soruyor" },

  deny: { en: "Deny", tr: "Reddet" },
  always: { en: "Always allow", tr: "Hep izin ver" },
  approve: { en: "Approve", tr: "Onayla" },
  approvePlan: { en: "Approve plan", tr: "Planı onayla" },
  keepPlanning: { en: "Keep planning", tr: "Planlamayı sürdür" },
  hold: { en: "Hold to approve", tr: "Onay için basılı tut" },
  send: { en: "Send answer", tr: "Yanıtı gönder" },
  next: { en: "Next question", tr: "Sonraki soru" },
  terminal: { en: "Open its window", tr: "Penceresini aç" },
  tooLong: {
    en: "Too long to show here. Read it and answer in its own window.",
    tr: "Buraya sığmayacak kadar uzun. Kendi penceresinde oku ve yanıtla.",
  },
  unclear: {
    en: "Not all of this change can be shown here. Read it and answer in its own window.",
    tr: "Bu değişikliğin tamamı burada gösterilemiyor. Kendi penceresinde oku ve yanıtla.",
  },
  later: { en: "Later", tr: "Sonra" },
  fileDeleted: { en: "Deletes this file", tr: "Bu dosyayı siler" },
  fileMoved: { en: "Moves it to", tr: "Yeni yeri:" },

  approved: { en: "Approved", tr: "Onaylandı" },
  denied: { en: "Denied", tr: "Reddedildi" },
  answered: { en: "Answer sent", tr: "Yanıt gönderildi" },
  alwaysDone: { en: "Always allowed", tr: "Hep izin verilecek" },

  saveRule: { en: "Allow from now on", tr: "Bundan sonra izin ver" },
  ruleGoesTo: { en: "Rule added to {where}", tr: "Kuralın ekleneceği yer: {where}" },
  localSettings: { en: "this project, only for you", tr: "bu proje, yalnız senin için" },
  projectSettings: { en: "this project, for everyone", tr: "bu proje, herkes için" },
  userSettings: { en: "all your projects", tr: "tüm projelerin" },
  session: { en: "this session only", tr: "yalnız bu oturum" },

  low: { en: "Low risk", tr: "Düşük risk" },
  check: { en: "Check this", tr: "Bir göz at" },
  high: { en: "High risk", tr: "Yüksek risk" },
  reads: { en: "Only reads", tr: "Yalnızca okur" },
  runs: { en: "Runs a command in this project", tr: "Bu projede bir komut çalıştırır" },
  installs: { en: "Downloads and installs packages", tr: "Paket indirir ve kurar" },
  edits: { en: "Changes a file in this project", tr: "Bu projede bir dosyayı değiştirir" },
  network: { en: "Uses the network", tr: "Ağı kullanır" },
  deletes: { en: "Deletes things for good", tr: "Kalıcı olarak siler" },
  history: { en: "Rewrites history on the remote", tr: "Uzak depodaki geçmişi yeniden yazar" },
  discards: { en: "Throws away changes that aren't saved", tr: "Kaydedilmemiş değişiklikleri atar" },
  remoteCode: { en: "Runs code straight from the internet", tr: "Doğrudan internetten kod çalıştırır" },
  admin: { en: "Changes the system or needs admin rights", tr: "Sistemi değiştirir ya da yönetici izni ister" },
  secrets: { en: "Touches keys or passwords", tr: "Anahtarlara ya da parolalara dokunur" },
  outside: { en: "Goes outside this project", tr: "Bu projenin dışına çıkar" },
  publishes: { en: "Publishes to the outside world", tr: "Dış dünyaya yayımlar" },
  hidden: { en: "The real command is hidden", tr: "Asıl komut gizlenmiş" },
  database: { en: "Deletes data from a database", tr: "Veritabanından veri siler" },
} satisfies TextTable;

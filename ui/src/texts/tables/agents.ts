// The agents panel: sessions, what they are doing, and notes for when they are done.

import type { TextTable } from "../table.ts";

export const agents = {
  waiting: { en: "Waiting for you", tr: "Seni bekleyenler" },
  workingTitle: { en: "Working", tr: "Çalışanlar" },
  doneTitle: { en: "Done", tr: "Bitenler" },
  review: { en: "Review", tr: "İncele" },
  openFolder: { en: "Open folder", tr: "Klasörü aç" },
  empty: {
    en: "No agents running. Start Claude Code or Codex and it shows up here.",
    tr: "Çalışan ajan yok. Claude Code ya da Codex'i başlat, burada görünür.",
  },
  emptyConnect: {
    en: "Connect your agents first, then they show up here.",
    tr: "Önce ajanlarını bağla, sonra burada görünürler.",
  },
  connectAgents: { en: "Connect agents", tr: "Ajanları bağla" },

  files: { en: "{n} files changed", tr: "{n} dosya değişti" },
  fileOne: { en: "1 file changed", tr: "1 dosya değişti" },
  started: { en: "Getting started", tr: "Başlıyor" },
  thinking: { en: "Thinking", tr: "Düşünüyor" },
  reading: { en: "Reading {v}", tr: "Okuyor: {v}" },
  editing: { en: "Editing {v}", tr: "Düzenliyor: {v}" },
  searching: { en: "Searching {v}", tr: "Arıyor: {v}" },
  fetching: { en: "Reading {v}", tr: "Okuyor: {v}" },
  failed: { en: "The last step failed, trying again", tr: "Son adım başarısız oldu, yeniden deniyor" },
  stopped: { en: "Stopped with an error", tr: "Bir hatayla durdu" },
  finished: { en: "Finished", tr: "Bitirdi" },

  nextAdd: { en: "Add next", tr: "İş ekle" },
  nextType: { en: "What should it do when it's done?", tr: "Bitirince ne yapsın?" },
  nextKeep: { en: "Add", tr: "Ekle" },
  nextLine: { en: "Next", tr: "Sıradaki" },
  nextWaits: { en: "Still to do", tr: "Yapılacaklar" },
  nextStopped: {
    en: "It stopped first. It does this after your next message.",
    tr: "Buna gelmeden durdu. Sonraki mesajının ardından yapar.",
  },
  nextGive: { en: "Hand over", tr: "Şimdi ver" },
  nextRemove: { en: "Take it back", tr: "Geri al" },
  nextFrom: { en: "From {v}", tr: "Gönderen: {v}" },
  nextFull: {
    en: "Ten things are waiting already. Let it do some of them first.",
    tr: "Sırada zaten on iş var. Önce birkaçını bitirsin.",
  },
  nextFailed: { en: "That didn't work. It may be too long.", tr: "Olmadı. Fazla uzun olabilir." },
  nextCopied: {
    en: "Its window wasn't found. It's copied, paste it there.",
    tr: "Penceresi bulunamadı. Kopyalandı, oraya yapıştır.",
  },
} satisfies TextTable;

// Plan limits and the estimate of spend.

import type { TextTable } from "../table.ts";

export const limits = {
  fullAt: { en: "{name} is full at {t} at this pace", tr: "Bu hızla {name} limiti dolar: {t}" },
  beforeReset: { en: "That is {d} before it resets at {t}", tr: "Yani sıfırlanmadan ({t}) {d} önce" },
  notFull: { en: "{name} won't fill up before it resets", tr: "{name} limiti sıfırlanmadan önce dolmaz" },
  resetsAt: { en: "Resets at {t}", tr: "Sıfırlanma: {t}" },
  resetsOn: { en: "Resets {t}", tr: "Sıfırlanma: {t}" },
  fiveHours: { en: "5 hours", tr: "5 saat" },
  week: { en: "Week", tr: "Hafta" },
  tellReset: { en: "Tell me when it resets", tr: "Sıfırlanınca haber ver" },
  noClaude: {
    en: "Claude's limits arrive with its next answer in the terminal.",
    tr: "Claude'un limitleri terminaldeki ilk yanıtıyla gelir.",
  },
  noClaudeRelay: {
    en: "Turn on Claude limits under Connect to see them here.",
    tr: "Burada görmek için Bağlantılar'dan Claude limitlerini aç.",
  },
  noCodex: {
    en: "Codex has no numbers yet. It needs the Codex CLI, signed in with ChatGPT.",
    tr: "Codex'ten henüz veri yok. ChatGPT ile giriş yapılmış Codex CLI gerekir.",
  },
  asking: { en: "Asking Codex", tr: "Codex'e soruluyor" },

  spendTitle: { en: "What it would cost", tr: "Ne kadar tutardı" },
  details: { en: "Details", tr: "Ayrıntılar" },
  less: { en: "Less", tr: "Daha az" },
  spendToday: { en: "Today", tr: "Bugün" },
  spendMonth: { en: "This month", tr: "Bu ay" },
  spendHeading: { en: "Month’s end", tr: "Ay sonu" },
  spendAtPace: { en: "at this pace", tr: "bu hızla" },
  tokens: { en: "{n} tokens", tr: "{n} token" },
  spendModels: { en: "Models this month", tr: "Bu ayın modelleri" },
  spendSessions: { en: "Latest sessions", tr: "Son oturumlar" },
  noPrice: { en: "no price", tr: "fiyatı yok" },
  spendNote: {
    en: "An estimate at the providers’ API prices of {d}, read from the agents’ history on this computer. A subscription costs what it costs.",
    tr: "Bu bilgisayardaki ajan geçmişinden, sağlayıcıların {d} tarihli API fiyatlarıyla yapılmış bir tahmin. Aboneliğin ücreti değişmez.",
  },
} satisfies TextTable;

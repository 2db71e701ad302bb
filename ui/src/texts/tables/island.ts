// The resting island, the glance, the panel's frame, and words that many views share.

import type { TextTable } from "../table.ts";

export const island = {
  nothing: { en: "Nothing needs you", tr: "Bekleyen iş yok" },
  waitingOne: { en: "1 agent needs you", tr: "1 ajan seni bekliyor" },
  waitingMany: { en: "{n} agents need you", tr: "{n} ajan seni bekliyor" },
  working: { en: "{n} working", tr: "{n} ajan çalışıyor" },
  claudeAt: { en: "Claude at {p}", tr: "Claude {p} dolu" },
  paused: { en: "Paused. Agents ask in their own windows.", tr: "Duraklatıldı. Ajanlar kendi pencerelerinde sorar." },
  resume: { en: "Resume", tr: "Sürdür" },
  dismiss: { en: "Dismiss", tr: "Kapat" },
  restCpu: { en: "CPU", tr: "CPU" },
  restGpu: { en: "GPU", tr: "GPU" },
  restMemory: { en: "RAM", tr: "RAM" },

  agents: { en: "Agents", tr: "Ajanlar" },
  limits: { en: "Limits", tr: "Limitler" },
  media: { en: "Media", tr: "Medya" },
  clipboard: { en: "Clipboard", tr: "Pano" },
  shelf: { en: "Shelf", tr: "Raf" },
  timer: { en: "Timer", tr: "Zamanlayıcı" },
  devices: { en: "Devices", tr: "Cihazlar" },
  servers: { en: "Servers", tr: "Sunucular" },
  search: { en: "Search", tr: "Arama" },
  connect: { en: "Connect", tr: "Bağlantılar" },
  settings: { en: "Settings", tr: "Ayarlar" },

  back: { en: "Back", tr: "Geri" },
  cancel: { en: "Cancel", tr: "Vazgeç" },
  oneMoment: { en: "One moment", tr: "Bir saniye" },

  min: { en: "min", tr: "dk" },
  hour: { en: "h", tr: "sa" },
  minutes: { en: "{n} min", tr: "{n} dk" },
  justNow: { en: "just now", tr: "az önce" },
  minAgo: { en: "{n} min ago", tr: "{n} dk önce" },
  hourAgo: { en: "{n} h ago", tr: "{n} sa önce" },
  dayAgo: { en: "{n} days ago", tr: "{n} gün önce" },
  endsIn: { en: "{n} days left", tr: "{n} gün kaldı" },
  endsToday: { en: "Ends today", tr: "Bugün bitiyor" },
} satisfies TextTable;

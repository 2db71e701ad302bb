// Connecting agents, and the preview of the change to their files.

import type { TextTable } from "../table.ts";

export const connect = {
  connectIntro: {
    en: "Quillet adds one line to each agent's settings. You see the change before it is written.",
    tr: "Quillet her ajanın ayarlarına bir satır ekler. Değişikliği yazılmadan önce görürsün.",
  },
  connected: { en: "Connected", tr: "Bağlı" },
  notConnected: { en: "Not connected", tr: "Bağlı değil" },
  turnOn: { en: "Connect", tr: "Bağla" },
  turnOff: { en: "Disconnect", tr: "Ayır" },
  outdatedNote: {
    en: "Quillet's helper has a new place. Update it here.",
    tr: "Quillet'in yardımcısının yeri değişti. Buradan güncelle.",
  },
  outdatedIntro: {
    en: "An older Quillet made this connection. It still works. Update it with one click, after you have seen the change.",
    tr: "Bu bağlantıyı eski bir Quillet kurmuş. Hâlâ çalışıyor. Değişikliği gördükten sonra tek tıkla güncelle.",
  },
  phoneLonger: {
    en: "A phone may take its time: Claude has to wait longer.",
    tr: "Telefondan yanıt gecikebilir: Claude'un daha uzun beklemesi gerek.",
  },
  claudeLimits: { en: "Claude limits", tr: "Claude limitleri" },
  claudeLimitsNote: {
    en: "Reads the limits Claude Code shows in its status line. Terminal only.",
    tr: "Claude Code'un durum satırındaki limitleri okur. Yalnız terminalde.",
  },
  asksHere: { en: "Answers from the brell", tr: "Brell'den yanıtlanır" },
  asksThere: { en: "Shown here, answered in its own window", tr: "Burada görünür, kendi penceresinde yanıtlanır" },

  willChange: { en: "This will change", tr: "Şunlar değişecek" },
  nothingToChange: { en: "Nothing to change.", tr: "Değişecek bir şey yok." },
  backup: { en: "A copy of the old file is kept next to it.", tr: "Eski dosyanın bir kopyası yanında saklanır." },
  write: { en: "Write the change", tr: "Değişikliği yaz" },
} satisfies TextTable;

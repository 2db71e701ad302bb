// Timer, stopwatch, alarms, calendar and the bell.

import type { TextTable } from "../table.ts";

export const clock = {
  focusTime: { en: "Focus", tr: "Odak" },
  endsAt: { en: "Ends at {t}", tr: "Bitiş: {t}" },
  timerPaused: { en: "Paused", tr: "Duraklatıldı" },
  timerHint: { en: "Pick how long", tr: "Bir süre seç" },
  ownLength: { en: "Your own: 40, or 1:30", tr: "Kendi süren: 40 ya da 1:30" },
  moreMinutes: { en: "+{n} min", tr: "+{n} dk" },
  timeLeft: { en: "{v}, {t} left", tr: "{v}, {t} kaldı" },

  stopwatch: { en: "Stopwatch", tr: "Kronometre" },
  startWatch: { en: "Start", tr: "Başlat" },
  lap: { en: "Lap", tr: "Tur" },
  laps: { en: "Laps", tr: "Turlar" },
  resetWatch: { en: "Reset", tr: "Sıfırla" },
  watchHint: { en: "It keeps counting with the brell closed.", tr: "Brell kapalıyken de saymayı sürdürür." },

  alarm: { en: "Alarm", tr: "Alarm" },
  alarms: { en: "Alarms", tr: "Alarmlar" },
  setAlarm: { en: "Set", tr: "Kur" },
  alarmTime: { en: "Time", tr: "Saat" },
  alarmText: { en: "What for? Optional", tr: "Ne için? İsteğe bağlı" },
  turnOffAlarm: { en: "Turn off", tr: "Kapat" },
  fromNow: { en: "In {d}", tr: "{d} sonra" },
  limitResets: { en: "{name} limit resets", tr: "{name} limiti sıfırlanır" },
  fromLimits: { en: "Added from Limits", tr: "Limitler'den eklendi" },
  snoozeFor: { en: "Snooze for", tr: "Erteleme süresi" },

  timeUp: { en: "Time's up", tr: "Süre doldu" },
  limitReset: { en: "{name} limit has reset", tr: "{name} limiti sıfırlandı" },
  gotIt: { en: "OK", tr: "Tamam" },

  calendar: { en: "Calendar", tr: "Takvim" },
  previousMonth: { en: "Previous month", tr: "Önceki ay" },
  nextMonth: { en: "Next month", tr: "Sonraki ay" },
  today: { en: "Today", tr: "Bugün" },
  nothingThatDay: { en: "Nothing on this day.", tr: "Bu günde bir şey yok." },
  allDay: { en: "All day", tr: "Tüm gün" },
  newEvent: { en: "14:30 Dentist", tr: "14:30 Dişçi" },
  remindMe: { en: "Reminder", tr: "Hatırlatma" },
  remindNot: { en: "None", tr: "Yok" },
  remindAt: { en: "On time", tr: "Vaktinde" },
  remind10: { en: "10 min", tr: "10 dk" },
  remind60: { en: "1 h", tr: "1 sa" },
} satisfies TextTable;

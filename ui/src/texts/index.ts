export { cutText } from "./cut.ts";
export { chooseLanguage, language, locale } from "./language.ts";
export { type TextKey, type TextValues, t } from "./lookup.ts";
export { byteSize, compactCount, money, percent } from "./numbers.ts";
export type { Language } from "./table.ts";
export {
  clock,
  daysLeft,
  durationClock,
  longDate,
  monthYear,
  shortDate,
  spokenDuration,
  timeAgo,
  trackClock,
  type WeekLayout,
  weekdayClock,
  weekLayout,
} from "./times.ts";

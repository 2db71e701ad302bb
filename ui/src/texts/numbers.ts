// Numbers as the current language writes them.

import { language, locale } from "./language.ts";

const SIZE_UNITS = ["KB", "MB", "GB", "TB"];

/** "43%", in Turkish "%43". */
export function percent(value: number): string {
  const whole = Math.round(value);
  return language() === "tr" ? `%${whole}` : `${whole}%`;
}

/** "$12.50", and without cents from $100 on. */
export function money(dollars: number): string {
  const digits = dollars < 100 ? 2 : 0;
  return `$${dollars.toLocaleString(locale(), { minimumFractionDigits: digits, maximumFractionDigits: digits })}`;
}

/** "1.2K", "3M". */
export function compactCount(count: number): string {
  return count.toLocaleString(locale(), { notation: "compact", maximumFractionDigits: 1 });
}

/** "11.8 MB". Only nothing at all is "0 KB". */
export function byteSize(bytes: number): string {
  let amount = bytes > 0 ? Math.max(1, bytes / 1024) : 0;
  let unit = 0;
  while (amount >= 1000 && unit < SIZE_UNITS.length - 1) {
    amount /= 1024;
    unit += 1;
  }
  const maximumFractionDigits = unit > 0 && amount < 100 ? 1 : 0;
  return `${amount.toLocaleString(locale(), { maximumFractionDigits })} ${SIZE_UNITS[unit]}`;
}

/** A class attribute from the names that apply: `classes("pill", small && "small")`. */
export function classes(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}

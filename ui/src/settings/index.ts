export { Preferences } from "./preferences.tsx";
export { ChoiceRow, FlagRow, VersionRow } from "./rows.tsx";

export { NewestAnswer } from "./answers.ts";
export type * from "./extension.ts";
export { REST_FIGURES } from "./geometry.ts";
export { storage, UPDATING_KEY } from "./storage.ts";
export { IslandStore, type Outcome } from "./store.ts";
export {
  asFields,
  asList,
  asScalarText,
  asText,
  type Fields,
  isFields,
  isNumber,
  isNumberOrNull,
} from "./values.ts";

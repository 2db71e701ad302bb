// Readers for values that may have any shape: what the agents send, and what comes out of local storage. A field may
// be missing or of the wrong type, and nothing here fails on that.

export type Fields = Record<string, unknown>;

export const isNumber = (value: unknown): value is number => Number.isFinite(value);

export const isNumberOrNull = (value: unknown): value is number | null => value === null || isNumber(value);

export const isFields = (value: unknown): value is Fields =>
  typeof value === "object" && value !== null && !Array.isArray(value);

export const asFields = (value: unknown): Fields => (isFields(value) ? value : {});

export const asList = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

export const asText = (value: unknown) => (typeof value === "string" ? value : "");

/** A number or a flag is spelled out as well; anything else but a string is "". */
export const asScalarText = (value: unknown): string => (typeof value === "object" ? "" : String(value ?? ""));

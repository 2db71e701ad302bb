// Readers for what comes out of local storage, which may have any shape.

export const isNumber = (value: unknown): value is number => Number.isFinite(value);

export const isNumberOrNull = (value: unknown): value is number | null => value === null || isNumber(value);

export const fieldsOf = (value: unknown): Record<string, unknown> =>
  typeof value === "object" && value !== null ? (value as Record<string, unknown>) : {};

export const itemsOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

export const textOf = (value: unknown): string => (typeof value === "object" ? "" : String(value ?? ""));

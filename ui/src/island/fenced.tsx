import { useErrorBoundary } from "preact/hooks";
import type { IslandStore, View } from "../store/index.ts";

const Drawn = ({ view }: { view: View }) => <>{view()}</>;

/** Draws a view, and nothing once it has thrown: a fault in one panel must not keep the next card from showing. */
export function Fenced({ store, view }: { store: IslandStore; view: View | undefined }) {
  const [fault] = useErrorBoundary((error) => {
    store.api.log(`view: ${error}`);
    globalThis.reportError?.(error);
  });
  return fault || !view ? null : <Drawn view={view} />;
}

import { useMemo } from "preact/hooks";
import { type ApprovalRequest, changedWithContext, relativePath, revealUnseen } from "../sessions/index.ts";

interface SubjectProps {
  request: ApprovalRequest;
  folder: string;
}

/** What the agent wants to do. */
export function Subject({ request, folder }: SubjectProps) {
  // The card is redrawn at every event of every agent, and a diff may have thousands of lines.
  return useMemo(() => {
    if (request.kind === "edit") return <Edit request={request} folder={folder} />;
    if (request.kind === "plan") return <div class="card-box card-text card-plan">{request.subject}</div>;
    return request.subject ? <div class="card-box card-text mono">{revealUnseen(request.subject)}</div> : null;
  }, [request, folder]);
}

function Edit({ request, folder }: SubjectProps) {
  return (
    <div class="card-box card-edit mono">
      <div class="card-file">
        <span class="card-path" title={revealUnseen(request.subject)}>
          <bdi dir="ltr">{revealUnseen(relativePath(request.subject, folder))}</bdi>
        </span>
        {/* The counts of the part that could be read would pass for those of the whole change. */}
        {!request.unclear && (
          <>
            <span class="card-added num">+{request.added}</span>
            <span class="card-removed num">−{request.removed}</span>
          </>
        )}
      </div>
      {changedWithContext(request.diff).map(({ kind, text }, index) => (
        <div key={index} class="card-change" data-kind={kind}>
          {revealUnseen(text) || " "}
        </div>
      ))}
    </div>
  );
}

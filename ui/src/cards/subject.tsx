import { useMemo } from "preact/hooks";
import {
  type ApprovalRequest,
  type ChangedFile,
  changedWithContext,
  relativePath,
  revealUnseen,
} from "../sessions/index.ts";
import { t } from "../texts/index.ts";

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
      {request.files.map((file, index) => (
        <FileChange key={index} file={file} folder={folder} counted={!request.unclear} />
      ))}
    </div>
  );
}

/** A path as the card shows it: from the folder on, and with every character that could pass for another spelled out. */
function Path({ path, folder }: { path: string; folder: string }) {
  return (
    <span class="card-path" title={revealUnseen(path)}>
      <bdi dir="ltr">{revealUnseen(relativePath(path, folder))}</bdi>
    </span>
  );
}

/** One file under its own heading: its name, what becomes of it, and its lines. */
function FileChange({ file, folder, counted }: { file: ChangedFile; folder: string; counted: boolean }) {
  return (
    <section class="card-changed">
      <div class="card-file">
        <Path path={file.path} folder={folder} />
        {file.action === "delete" ? (
          <span class="card-removed">{t("fileDeleted")}</span>
        ) : (
          // The counts of the part that could be read would pass for those of the whole change.
          counted && (
            <>
              <span class="card-added num">+{file.added}</span>
              <span class="card-removed num">−{file.removed}</span>
            </>
          )
        )}
      </div>
      {file.action === "move" && (
        <div class="card-file card-moved">
          <span class="card-moves">{t("fileMoved")}</span>
          <Path path={file.to} folder={folder} />
        </div>
      )}
      {changedWithContext(file.diff).map(({ kind, text }, index) => (
        <div key={index} class="card-change" data-kind={kind}>
          {revealUnseen(text) || " "}
        </div>
      ))}
    </section>
  );
}

import { t } from "../texts/index.ts";
import { IconButton, Segment, type SegmentOption } from "../widgets/index.ts";
import { HideTool } from "./hide-tool.tsx";
import { ResizeTool } from "./resize-tool.tsx";
import { ShrinkTool } from "./shrink-tool.tsx";
import type { Sitting, Tool } from "./sitting.ts";

const OWN_TOOLS = { hide: HideTool, resize: ResizeTool, shrink: ShrinkTool };

function ToolArea({ sitting }: { sitting: Sitting }) {
  const { bitmap, tool, store } = sitting;
  if (!bitmap) return <div class="picture-stage" />;
  if (tool === "share") return <>{store.slot("picture.share")}</>;
  const OwnTool = OWN_TOOLS[tool];
  return <OwnTool sitting={sitting} picture={bitmap} />;
}

export function EditorView({ sitting }: { sitting: Sitting }) {
  const { store } = sitting;
  const back = () => store.openPanel("shelf");
  if (sitting.unreadable) {
    return (
      <div class="empty">
        {t("pictureUnreadable")}
        <button type="button" class="pill small" onClick={back}>
          {t("back")}
        </button>
      </div>
    );
  }

  const tools: SegmentOption<Tool>[] = [
    ["hide", t("toolHide")],
    ["resize", t("toolResize")],
    ["shrink", t("toolConvert")],
  ];
  if (store.slot("picture.share")) tools.push(["share", t("toolShare")]);
  return (
    <div class="picture-editor">
      <div class="picture-row">
        <IconButton icon="left" label={t("back")} onClick={back} />
        <Segment
          class="picture-tools"
          label={t("editPicture")}
          options={tools}
          value={sitting.tool}
          onChange={(tool) => sitting.choose(tool)}
        />
      </div>
      <ToolArea sitting={sitting} />
      <p class="note picture-status" role="status">
        {sitting.note}
      </p>
    </div>
  );
}

import type { PairingCode } from "../bridge/index.ts";
import { t } from "../texts/index.ts";
import { Heading } from "../widgets/index.ts";
import type { Phones } from "./phones.tsx";

/** In modules. The white box around the symbol adds to it. */
const MARGIN = 2;

export function PairingView({ phones }: { phones: Phones }) {
  const { pairing } = phones;
  return (
    <section class="pair-view">
      <Heading>{t("phoneTitle")}</Heading>
      <div class="pair">
        <div class="qr">{pairing && <QrCode pairing={pairing} />}</div>
        <div class="pair-words">
          <p>{t("phoneScan")}</p>
          <div class="pair-typing" role="status">
            <p class="soft">{t(pairing ? "phoneType" : "phoneMaking")}</p>
            <b class="mono key">{pairing?.code}</b>
          </div>
        </div>
      </div>
      <p class="note pair-note">{t("phoneSeals")}</p>
      <button type="button" class="pill" onClick={() => phones.stopPairing()}>
        {t("cancel")}
      </button>
    </section>
  );
}

function QrCode({ pairing: { code, size, path } }: { pairing: PairingCode }) {
  const side = size + 2 * MARGIN;
  return (
    <svg viewBox={`${-MARGIN} ${-MARGIN} ${side} ${side}`} role="img" aria-label={code} shape-rendering="crispEdges">
      <path d={path} fill="#000" />
    </svg>
  );
}

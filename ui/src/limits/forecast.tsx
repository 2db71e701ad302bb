import { clock, spokenDuration, t } from "../texts/index.ts";
import { FIVE_HOURS_MS, fullForecast, type LimitWindow, type Sample } from "./plan.ts";

const PLANE = { width: 522, height: 84, margin: 10, floor: 76, perPercent: 0.66 };

interface ForecastProps {
  window: LimitWindow;
  samples: Sample[];
  now: number;
}

/** Where Claude's five-hour window is heading, once that can be told. */
export function Forecast({ window, samples, now }: ForecastProps) {
  const forecast = fullForecast(window, now);
  if (!forecast) return null;
  const { fullAt } = forecast;
  const reset = clock(window.resetsAt);
  return (
    <section class="forecast">
      <b class="forecast-title">
        {fullAt === null ? t("notFull", { name: "Claude" }) : t("fullAt", { name: "Claude", t: clock(fullAt) })}
      </b>
      <p class="soft">
        {fullAt === null
          ? t("resetsAt", { t: reset })
          : t("beforeReset", { d: spokenDuration(window.resetsAt - fullAt), t: reset })}
      </p>
      <ForecastChart window={window} samples={samples} now={now} fullAt={fullAt} />
    </section>
  );
}

/** It shows what the lines above it say, so screen readers skip it. */
function ForecastChart({ window, samples, now, fullAt }: ForecastProps & { fullAt: number | null }) {
  const { used, resetsAt } = window;
  const start = resetsAt - FIVE_HOURS_MS;
  const share = (at: number) => Math.max(0, Math.min(1, (at - start) / FIVE_HOURS_MS));
  const x = (at: number) => (PLANE.margin + share(at) * (PLANE.width - 2 * PLANE.margin)).toFixed(1);
  const y = (percent: number) => (PLANE.floor - percent * PLANE.perPercent).toFixed(1);
  const path = (points: Sample[]) => `M${points.map((point) => `${x(point.at)} ${y(point.used)}`).join("L")}`;

  const present = { at: now, used };
  const past = [{ at: start, used: 0 }, ...samples.filter(({ at }) => at > start && at <= now), present];
  const usedAtReset = Math.min(100, used + (used / Math.max(1, now - start)) * (resetsAt - now));
  const end = fullAt === null ? { at: resetsAt, used: usedAtReset } : { at: fullAt, used: 100 };
  return (
    <svg class="forecast-chart" viewBox={`0 0 ${PLANE.width} ${PLANE.height}`} aria-hidden="true">
      <path class="forecast-limit" d={`M0 ${y(100)}H${PLANE.width}`} />
      <path class="forecast-area" d={`${path(past)}V${y(0)}Z`} />
      <path class="forecast-use" d={path(past)} />
      <path class="forecast-use ahead" d={path([present, end])} />
      <circle class="forecast-dot" cx={x(now)} cy={y(used)} r="5" />
      {fullAt !== null && <circle class="forecast-dot full" cx={x(fullAt)} cy={y(100)} r="5" />}
    </svg>
  );
}

import { useState } from "preact/hooks";

interface AppIconProps {
  name: string;
  /** The picture's address, when the app has one. */
  picture?: string | null;
  size?: number;
}

/** An app's picture, or its initial when it has none or the picture does not load. */
export function AppIcon({ name, picture, size = 34 }: AppIconProps) {
  const [broken, setBroken] = useState("");
  const style = { "--size": `${size}px` };
  if (picture && picture !== broken) {
    return <img class="app-icon" style={style} src={picture} alt="" onError={() => setBroken(picture)} />;
  }
  const [initial = ""] = name.trim();
  return (
    <span class="app-icon lettered" style={style} aria-hidden="true">
      {initial.toUpperCase()}
    </span>
  );
}

/** The icons' outlines as path data on a grid of 20 units. They keep about two units clear on every side. */

function circle(x: number, y: number, radius: number): string {
  const half = `a${radius} ${radius} 0 1 0`;
  return `M${x - radius} ${y}${half} ${2 * radius} 0${half} ${-2 * radius} 0Z`;
}

function box(x: number, y: number, width: number, height: number, radius: number): string {
  const corner = (dx: number, dy: number) => `a${radius} ${radius} 0 0 1 ${dx * radius} ${dy * radius}`;
  const across = width - 2 * radius;
  const down = height - 2 * radius;
  const sides = `h${across}${corner(1, 1)}v${down}${corner(-1, 1)}h${-across}${corner(-1, -1)}v${-down}`;
  return `M${x + radius} ${y}${sides}${corner(1, -1)}Z`;
}

/** A line so short that only its round caps show. */
function dot(x: number, y: number): string {
  return `M${x} ${y}h.01`;
}

const SPEAKER = "M2.5 8.5a1 1 0 0 1 1-1H6l4-3.7v12.4l-4-3.7H3.5a1 1 0 0 1-1-1Z";

export const ICON_SHAPES = {
  agents: [box(2.8, 7, 14.4, 10.4, 3.6), circle(10, 3.2, 1.3), "M10 4.6V7M7.4 11.4V13M12.6 11.4V13"],
  limits: ["M4.4 16.2a7.6 7.6 0 1 1 11.2 0M11 10l2.3-2.6", circle(10, 11.2, 1.4)],
  media: ["M7.5 14.7V5l9-2v10.2", circle(5.2, 14.7, 2.3), circle(14.2, 13.2, 2.3)],
  clipboard: [
    "M7 4h-.7A2.3 2.3 0 0 0 4 6.3v8.9a2.3 2.3 0 0 0 2.3 2.3h7.4a2.3 2.3 0 0 0 2.3-2.3V6.3A2.3 2.3 0 0 0 13.7 4H13",
    box(7, 2.4, 6, 3.4, 1.2),
    "M7.4 10h5.2M7.4 13.3h3",
  ],
  timer: [circle(10, 11.2, 6.4), "M8 2h4M10 8v3.2l2 1.4M14.7 6.5 16 5.2"],
  servers: [box(3, 3, 14, 5.6, 2), box(3, 11.4, 14, 5.6, 2), dot(6.2, 5.8), dot(6.2, 14.2), "M11 5.8h2.8M11 14.2h2.8"],
  bell: ["M5 8a5 5 0 0 1 10 0c0 3.4.7 4.6 1.6 6H3.4C4.3 12.6 5 11.4 5 8ZM8.3 16.8a2.2 2.2 0 0 0 3.4 0"],
  stop: [box(4.5, 4.5, 11, 11, 2.6)],
  shelf: [
    "M2.5 11l2-5.7A2 2 0 0 1 6.4 4h7.2a2 2 0 0 1 1.9 1.3l2 5.7v3.2a2.3 2.3 0 0 1-2.3 2.3H4.8a2.3 2.3 0 0 1-2.3-2.3Z",
    "M2.5 11h4l1.2 2h4.6l1.2-2h4",
  ],
  folder: ["M2.5 5.8a2 2 0 0 1 2-2h3l2 2.4h6a2 2 0 0 1 2 2v6a2 2 0 0 1-2 2h-11a2 2 0 0 1-2-2Z"],
  link: [
    "M9.2 5.4l1.3-1.3a3.8 3.8 0 0 1 5.4 5.4l-1.3 1.3M10.8 14.6l-1.3 1.3a3.8 3.8 0 0 1-5.4-5.4l1.3-1.3M7.8 12.2l4.4-4.4",
  ],
  text: ["M3.5 5.5h13M3.5 10h13M3.5 14.5h7.5"],
  key: [circle(6.6, 13.4, 3.6), "M9.2 10.8 16.5 3.5M14.7 5.3l2.3 2.3M12.2 7.8l1.6 1.6"],
  pin: ["M6.5 2.8h7M7.7 2.8v4.9L5 11v1.4h10V11l-2.7-3.3V2.8M10 12.4v5.2"],
  remove: ["M5.2 5.2l9.6 9.6M14.8 5.2l-9.6 9.6"],
  search: [circle(8.8, 8.8, 5.6), "M13 13l4 4"],
  play: ["M6 4.9a1 1 0 0 1 1.5-.9l8.3 5.1a1 1 0 0 1 0 1.8L7.5 16a1 1 0 0 1-1.5-.9Z"],
  pause: [box(4.8, 4, 3.4, 12, 1.1), box(11.8, 4, 3.4, 12, 1.1)],
  next: ["M4.3 5.7a.8.8 0 0 1 1.3-.7l6.3 4.3a.8.8 0 0 1 0 1.4L5.6 15a.8.8 0 0 1-1.3-.7ZM15.6 4.8v10.4"],
  previous: ["M15.7 5.7a.8.8 0 0 0-1.3-.7L8.1 9.3a.8.8 0 0 0 0 1.4l6.3 4.3a.8.8 0 0 0 1.3-.7ZM4.4 4.8v10.4"],
  sound: [SPEAKER, "M13 7.7a3.4 3.4 0 0 1 0 4.6M15.5 5.2a7 7 0 0 1 0 9.6"],
  muted: [SPEAKER, "M13.5 8l4 4M17.5 8l-4 4"],
  connect: ["M7.3 2.5v3.7M12.7 2.5v3.7M4.8 6.2h10.4v3a4.6 4.6 0 0 1-4.6 4.6H9.4a4.6 4.6 0 0 1-4.6-4.6ZM10 13.8v3.9"],
  settings: ["M3 6h2M9.6 6H17M3 14h7.4M15 14h2", circle(7.3, 6, 2.3), circle(12.7, 14, 2.3)],
  enter: ["M16 4.5V9a3 3 0 0 1-3 3H4M7.5 8.5 4 12l3.5 3.5"],
  back: ["M16.5 10h-13M8.5 5l-5 5 5 5"],
  fold: ["M5 7.7l5 5 5-5"],
  check: ["M4.2 10.6l3.9 3.9 7.7-8.8"],
  devices: ["M8.5 13h-4a2 2 0 0 1-2-2V5.5a2 2 0 0 1 2-2h9a2 2 0 0 1 2 1.8M5.5 16.3h3", box(11.5, 8, 6, 9, 1.8)],
  bluetooth: ["M5.3 6.4l9 7.4L10 17.5v-15l4.3 3.7-9 7.4"],
  headphones: ["M3 13v-3a7 7 0 0 1 14 0v3", box(3, 11, 4, 6, 1.7), box(13, 11, 4, 6, 1.7)],
  mouse: [box(5, 2.5, 10, 15, 5), "M10 6v2.5"],
  keyboard: [box(2, 4.5, 16, 11, 2.4), dot(5.5, 8.2), dot(8.5, 8.2), dot(11.5, 8.2), dot(14.5, 8.2), "M6.8 12h6.4"],
  phone: [box(5.2, 2.4, 9.6, 15.2, 2.5), "M9 14.6h2"],
  gamepad: [
    "M6.5 4.5h7a3.8 3.8 0 0 1 3.7 3.1l.9 5.3c.4 2.6-2.6 3.9-4.1 1.9l-1-1.3H7l-1 1.3c-1.5 2-4.5.7-4.1-1.9l.9-5.3a3.8 3.8 0 0 1 3.7-3.1Z",
    "M5.5 9h3M7 7.5v3",
    dot(12.2, 10),
    dot(14, 8),
  ],
  pen: ["M3.2 16.8l.9-4.1 8.9-8.9a2.26 2.26 0 0 1 3.2 3.2l-8.9 8.9ZM11.6 5.2l3.2 3.2"],
  left: ["M12.3 5l-5 5 5 5"],
  right: ["M7.7 5l5 5-5 5"],
  window: [box(2.5, 3.5, 15, 13, 2.5), "M2.5 7.7h15"],
} satisfies Record<string, string[]>;

export type IconName = keyof typeof ICON_SHAPES;

export { PhoneSide } from "./phone-side.tsx";
export { Phones } from "./phones.tsx";

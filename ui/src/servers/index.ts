export { Servers } from "./servers.tsx";

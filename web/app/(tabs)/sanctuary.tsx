export { SanctuaryScreen as default } from "@features/sanctuary";

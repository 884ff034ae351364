import { publicDocumentScreen } from "@frame/public-pages/public-document-screen";

export default publicDocumentScreen("download");

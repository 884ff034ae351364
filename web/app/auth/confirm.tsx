import { ConfirmScreen } from "@features/auth/screens/confirm-screen";

export default ConfirmScreen;

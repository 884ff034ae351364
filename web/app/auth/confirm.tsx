import { ConfirmScreen } from "../../core/auth/screens/confirm-screen";

export default ConfirmScreen;

import { VerifyEmailScreen } from "../core/auth/screens/verify-email-screen";

export default VerifyEmailScreen;

import { VerifyEmailScreen } from "@features/auth/screens/verify-email-screen";

export default VerifyEmailScreen;

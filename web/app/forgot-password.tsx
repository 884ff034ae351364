import { ForgotPasswordScreen } from "../core/auth/screens/forgot-password-screen";

export default ForgotPasswordScreen;

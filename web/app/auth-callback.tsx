import { AuthCallbackScreen } from "@features/auth/screens/auth-callback-screen";

export default AuthCallbackScreen;

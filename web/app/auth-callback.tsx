import { AuthCallbackScreen } from "../core/auth/screens/auth-callback-screen";

export default AuthCallbackScreen;

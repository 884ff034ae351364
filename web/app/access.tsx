import { SignInScreen } from "../core/auth/screens/sign-in-screen";

export default SignInScreen;

import { SignInScreen } from "@features/auth/screens/sign-in-screen";

export default SignInScreen;

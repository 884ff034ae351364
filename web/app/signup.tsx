import { SignUpScreen } from "@features/auth/screens/sign-up-screen";

export default SignUpScreen;

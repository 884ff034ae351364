import { SignUpScreen } from "../core/auth/screens/sign-up-screen";

export default SignUpScreen;

import { UpdatePasswordScreen } from "@features/auth/screens/update-password-screen";

export default UpdatePasswordScreen;

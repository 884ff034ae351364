import { UpdatePasswordScreen } from "../core/auth/screens/update-password-screen";

export default UpdatePasswordScreen;

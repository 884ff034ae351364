import { GuardianHub } from "../../core/account/screens/guardian-hub";

export default GuardianHub;

import { GuardianHub } from "@features/account/screens/guardian-hub";

export default GuardianHub;

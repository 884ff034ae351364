// What other features may use of the account: the profile, read and written only here.
export {
  asInterfaceTier,
  DEFAULT_INTERFACE_TIER,
  INTERFACE_TIERS,
  type InterfaceTier,
  type Profile,
} from "./profile/profile";
export { writeProfileColumns } from "./profile/write-profile-columns";
export { profileQueryOptions } from "./profile/use-profile";

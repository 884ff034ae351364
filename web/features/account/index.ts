// What other features may use of the account: the profile, read and written only here.
export { asInterfaceTier, INTERFACE_TIERS, type InterfaceTier } from "./profile/profile";
export { writeProfileColumns } from "./profile/write-profile-columns";
export { profileQueryOptions } from "./profile/use-profile";

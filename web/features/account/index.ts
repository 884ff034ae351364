// What other features may use of the account: the profile, read and written only here, and the
// picking and JPEG encoding of images that its photo uploads use.
export { asInterfaceTier, INTERFACE_TIERS, type InterfaceTier } from "./profile/profile";
export { writeProfileColumns } from "./profile/write-profile-columns";
export { profileQueryOptions, useProfile } from "./profile/use-profile";
export { guardianName } from "./guardian-name";
export { SignedAvatar } from "./screens/signed-avatar";
export { GROWTH_INTENTS, type CareIntent, type GrowthIntent, type Hemisphere } from "./care-intent";
export { encodeJpegBase64, type ImageFit } from "./image-encode";
export { pickImage, type PickedImage } from "./image-picker";
export { FEEDBACK_HREF, rememberFeedbackSource } from "./feedback-source";

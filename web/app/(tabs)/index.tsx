export { LandingPage as default } from "@frame/landing/landing-page";

// Accounts and e-mails for the page suites, through the backend's own interfaces: the official
// client for set-up the journey under test does not cover, and the outbox for the e-mails.
import { waitForPath } from "./page_session.mjs";

let counter = 0;

// A fresh address per test, so that tests of one suite never share an account.
export function freshEmail(label = "user") {
  counter += 1;
  return `${label}.${Date.now().toString(36)}.${counter}@example.com`;
}

// A password that the page's rules accept (12 characters, every class).
export const goodPassword = "Fern-Leaf-2719";

// The newest e-mail to the address, waiting for it to arrive.
export async function latestMail(backend, to, { type, timeoutMs = 10_000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const response = await fetch(`${backend.url}/auth/v1/outbox.json?to=${encodeURIComponent(to)}`);
    const mails = await response.json();
    const mail = mails.find((item) => !type || item.type === type);
    if (mail) return { mail, link: new URL(mail.links[0].url) };
    if (Date.now() > deadline) throw new Error(`no ${type ?? ""} e-mail to ${to}`);
    await new Promise((wait) => setTimeout(wait, 200));
  }
}

// A confirmed account made through the client and its confirmation link.
export async function confirmedAccount(backend, email, password = goodPassword, data = {}) {
  const client = backend.client();
  const { error } = await client.auth.signUp({ email, password, options: { data } });
  if (error) throw error;
  const { link } = await latestMail(backend, email, { type: "signup" });
  const verified = await client.auth.verifyOtp({
    token_hash: link.searchParams.get("token_hash"),
    type: link.searchParams.get("type"),
  });
  if (verified.error) throw verified.error;
  return { email, password };
}

// An account past the age gate and the onboarding wizard, signed in on a fresh page of the suite.
export async function signedInPastOnboarding(suite, label) {
  const { email } = await confirmedAccount(suite.backend, freshEmail(label));
  const [user] = await suite.backend.sql(
    `UPDATE public.profiles SET age_attested_at = now(), has_completed_onboarding = true,
            onboarding_version = 6
      WHERE user_id = (SELECT id FROM auth.users WHERE email = $1) RETURNING user_id`,
    [email],
  );
  const page = await suite.newPage();
  await page.goto(`${suite.page}/access`);
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(goodPassword);
  await page.getByRole("button", { name: "Sign in" }).click();
  await waitForPath(page, "/brief");
  return { page, email, userId: user.user_id };
}

// A small PNG of one colour, drawn by the browser itself.
export async function drawnPng(page, { width, height, colour }) {
  const address = await page.evaluate(
    ({ width, height, colour }) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d");
      context.fillStyle = colour;
      context.fillRect(0, 0, width, height);
      return canvas.toDataURL("image/png");
    },
    { width, height, colour },
  );
  return Buffer.from(address.split(",")[1], "base64");
}

// Accounts and e-mails for the page suites, through the backend's own interfaces: the official
// client for set-up the journey under test does not cover, and the outbox for the e-mails.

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

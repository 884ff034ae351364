// The onboarding wizard in the browser against the real backend, with a fixture for the place
// search: a new account is sent to the wizard, leaves it with "Finish later" and comes back
// through the resume banner, keeps its step over a reload and browser back and forward, meets an
// unrecognised place and indoor rooms that need their light, and lands where its goals lead with
// every row written. A save that fails while the backend is down names the stage and finishes
// on "Try again".
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import { startGeocodingFixture } from "../lib/geocoding_fixture.mjs";
import { confirmedAccount, freshEmail, goodPassword } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

const PLACES = {
  lisbon: [
    {
      name: "Lisbon",
      country: "Portugal",
      country_code: "PT",
      admin1: "Lisbon",
      latitude: 38.71667,
      longitude: -9.13333,
      population: 517802,
    },
    {
      name: "Lisbon",
      country: "United States",
      country_code: "US",
      admin1: "Maine",
      latitude: 44.03146,
      longitude: -70.10443,
      population: 9009,
    },
  ],
};

let geocoding;

const stepHeading = (page, n) => page.getByText(`Step ${n} of 6`, { exact: true });

async function accountRows(email) {
  const [profile] = await suite.backend.sql(
    `SELECT p.*, p.notification_preferences->>'quiet_hours_end' AS quiet_hours_end
       FROM public.profiles p JOIN auth.users u ON u.id = p.user_id WHERE u.email = $1`,
    [email],
  );
  const places = await suite.backend.sql(
    `SELECT name, name_key, type, light_level, facing FROM public.user_locations
      WHERE user_id = $1 ORDER BY type, name`,
    [profile.user_id],
  );
  const [settings] = await suite.backend.sql(
    `SELECT push_notifications, email_notifications FROM public.user_settings WHERE user_id = $1`,
    [profile.user_id],
  );
  return { profile, places, settings };
}

// A confirmed, age-attested account signed in on a fresh page, which the gate sends to the wizard.
async function newAccountAtWizard(label) {
  const { email } = await confirmedAccount(suite.backend, freshEmail(label), goodPassword, {
    age_attested: "true",
    terms_accepted: "true",
    terms_version: "1.4",
  });
  const page = await suite.newPage();
  await page.goto(`${suite.page}/access`);
  await page.getByLabel("Email", { exact: true }).fill(email);
  await page.getByLabel("Password", { exact: true }).fill(goodPassword);
  await page.getByRole("button", { name: "Sign in" }).click();
  await waitForPath(page, "/onboarding");
  await stepHeading(page, 1).waitFor();
  return { page, email };
}

const storedKeys = (page) =>
  page.evaluate(() =>
    Object.fromEntries(
      Object.keys(localStorage)
        .filter((key) => key.startsWith("fh.onboarding."))
        .map((key) => [key.split(".")[2], localStorage.getItem(key)]),
    ),
  );

async function eventually(check, what) {
  const deadline = Date.now() + 10_000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`never happened: ${what}`);
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

const cont = (page) => page.getByRole("button", { name: "Continue", exact: true });

describe("onboarding", () => {
  // Inside the suite, so the harness has its build, and with it the fixture's port, by now.
  before(async () => {
    geocoding = await startGeocodingFixture(suite.geocodingPort, {
      places: PLACES,
      failing: ["Cloudcuckooland"],
    });
  });
  after(() => geocoding?.stop());

  test("a new account goes through all six steps and lands in its collection with every row written", async () => {
    const { page, email } = await newAccountAtWizard("wizard");
    assert.equal(await page.title(), "Calibration sequence · Fernholt");

    // Step 1: goals set the suggested view at once.
    await page.getByRole("button", { name: /Keep my plants thriving/ }).click();
    await page.getByText("View: Seedling").waitFor();
    await page.getByRole("button", { name: /Build a collection/ }).click();
    await page.getByText("View: Curator").waitFor();

    // Finish later: the collection opens with the resume banner, and the banner brings the wizard back.
    await page.getByRole("button", { name: "Finish later" }).click();
    await waitForPath(page, "/sanctuary");
    const banner = page.getByRole("button", {
      name: "Finish calibrating your sanctuary. Resume",
    });
    await banner.waitFor();
    assert.equal((await storedKeys(page)).deferred, "1");
    await banner.click();
    await waitForPath(page, "/onboarding");
    await stepHeading(page, 1).waitFor();
    assert.equal(
      await page.getByRole("button", { name: /Build a collection/ }).getAttribute("aria-pressed"),
      "true",
    );
    await cont(page).click();

    // Step 2: the goals' tier is chosen and marked as suggested; browser back and forward move the wizard.
    await stepHeading(page, 2).waitFor();
    const curator = page.getByRole("radio", { name: /Curator/ });
    assert.equal(await curator.getAttribute("aria-checked"), "true");
    assert.match(await curator.innerText(), /Suggested/);
    await page.goBack();
    await stepHeading(page, 1).waitFor();
    await page.goForward();
    await stepHeading(page, 2).waitFor();
    await cont(page).click();

    // Step 3: an unknown place blocks Continue; a known one is confirmed and survives a reload.
    await stepHeading(page, 3).waitFor();
    const location = page.getByLabel("Location", { exact: true });
    await location.fill("Atlantis");
    await page
      .getByText("That location isn't recognised. Check the spelling or use auto-detect.")
      .waitFor();
    assert.equal(await cont(page).isDisabled(), true);
    await location.fill("Lisbon, Portugal");
    await page.getByText("Location confirmed · Lisbon, Portugal").waitFor();
    assert.equal(await cont(page).isDisabled(), false);
    const search = geocoding.requests.at(-1).params;
    assert.deepEqual(search, {
      name: "Lisbon",
      count: "10",
      language: "en",
      format: "json",
    });
    await eventually(async () => {
      const draft = JSON.parse((await storedKeys(page)).draft ?? "null");
      return draft?.index === 2 && draft.data.latitude === 38.72;
    }, "the draft holds step 3 with the place");
    await page.reload();
    await stepHeading(page, 3).waitFor();
    assert.equal(await location.inputValue(), "Lisbon, Portugal");
    await page.getByText("Location confirmed").waitFor();
    await cont(page).click();

    // Step 4: each indoor room needs a light level, or "Not sure".
    await stepHeading(page, 4).waitFor();
    for (const room of ["Kitchen", "Office", "Balcony"]) {
      await page.getByRole("button", { name: room, exact: true }).click();
    }
    await page
      .getByText("Set the light for every indoor zone, or choose Not sure, to continue.")
      .waitFor();
    assert.equal(await cont(page).isDisabled(), true);
    const kitchen = page.getByRole("radiogroup", {
      name: "Light in the Kitchen",
    });
    await kitchen.getByRole("radio", { name: /^High/ }).click();
    await page
      .getByRole("radiogroup", { name: /Kitchen: Window facing/ })
      .getByRole("radio", { name: "South", exact: true })
      .click();
    assert.equal(await cont(page).isDisabled(), true);
    await page
      .getByRole("radiogroup", { name: "Light in the Office" })
      .getByRole("radio", { name: /^Not sure/ })
      .click();
    await page.getByText("Saved without a level. Set it later in Places.").waitFor();
    await cont(page).click();

    // Step 5: the household.
    await stepHeading(page, 5).waitFor();
    await page
      .getByRole("radiogroup", { name: "Do pets share your sanctuary?" })
      .getByRole("radio", { name: "No" })
      .click();
    await page.getByRole("radio", { name: /Botanical names/ }).click();
    await page.getByRole("switch", { name: /Push/ }).uncheck();
    await page.getByLabel("Morning start").selectOption("06:30");
    await cont(page).click();

    // Step 6: a suggested name is filled in; a row opens its step, whose Continue returns here.
    await stepHeading(page, 6).waitFor();
    const name = page.getByLabel("Sanctuary name");
    await eventually(async () => (await name.inputValue()) !== "", "a suggested name");
    await page
      .getByRole("button", {
        name: /Rooms\s*Kitchen \(high\), Office, Balcony/,
      })
      .waitFor();
    await page.getByRole("button", { name: /Reminders\s*Email from 06:30/ }).waitFor();
    await page.getByRole("button", { name: /Place\s*Lisbon, Portugal · Metric/ }).click();
    await stepHeading(page, 3).waitFor();
    await cont(page).click();
    await stepHeading(page, 6).waitFor();
    await name.fill("  ");
    await page.getByText("Name your sanctuary to continue.").waitFor();
    await name.fill("The Lisbon Grove");
    await page.getByLabel("Your name").fill("Ada");
    await page.getByRole("button", { name: "Enter sanctuary" }).click();

    await waitForPath(page, "/sanctuary");
    await eventually(
      async () => Object.keys(await storedKeys(page)).length === 0,
      "draft and flag removed",
    );
    assert.equal(await banner.count(), 0);

    const { profile, places, settings } = await accountRows(email);
    assert.deepEqual(places, [
      {
        name: "Kitchen",
        name_key: "kitchen",
        type: "indoor",
        light_level: "high",
        facing: "S",
      },
      {
        name: "Office",
        name_key: "office",
        type: "indoor",
        light_level: null,
        facing: null,
      },
      {
        name: "Balcony",
        name_key: "balcony",
        type: "outdoor",
        light_level: null,
        facing: null,
      },
    ]);
    assert.deepEqual(settings, {
      push_notifications: false,
      email_notifications: true,
    });
    assert.equal(profile.quiet_hours_end, "06:30");
    assert.deepEqual(
      {
        has_completed_onboarding: profile.has_completed_onboarding,
        onboarding_version: profile.onboarding_version,
        interface_tier: profile.interface_tier,
        sensors_enabled: profile.sensors_enabled,
        goals: profile.goals,
        growth_intent: profile.growth_intent,
        location: profile.location,
        latitude: profile.latitude,
        longitude: profile.longitude,
        units: profile.units,
        seasonal_care_enabled: profile.seasonal_care_enabled,
        weather_enabled: profile.weather_enabled,
        has_pets: profile.has_pets,
        naming_style: profile.naming_style,
        sanctuary_name: profile.sanctuary_name,
        display_name: profile.display_name,
        indoor_zones_enabled: profile.indoor_zones_enabled,
        outdoor_zones_enabled: profile.outdoor_zones_enabled,
        preferred_language: profile.preferred_language,
      },
      {
        has_completed_onboarding: true,
        onboarding_version: 6,
        interface_tier: "curator",
        sensors_enabled: true,
        goals: ["thrive", "collect"],
        growth_intent: "maintain",
        location: "Lisbon, Portugal",
        latitude: 38.72,
        longitude: -9.13,
        units: "metric",
        seasonal_care_enabled: true,
        weather_enabled: true,
        has_pets: false,
        naming_style: "botanical",
        sanctuary_name: "The Lisbon Grove",
        display_name: "Ada",
        indoor_zones_enabled: true,
        outdoor_zones_enabled: true,
        preferred_language: "en",
      },
    );
    assert.ok(profile.onboarding_completed_at);
  });

  test("skipped steps keep their defaults, an unreachable search saves the place as typed, and a failed save finishes on retry", async () => {
    const { page, email } = await newAccountAtWizard("retry");
    await page.getByRole("button", { name: /Save a struggling plant/ }).click();
    await page.getByText("First step: photo diagnosis").waitFor();
    await cont(page).click();
    await stepHeading(page, 2).waitFor();
    await page.getByRole("button", { name: "Skip", exact: true }).click();

    await stepHeading(page, 3).waitFor();
    await page.getByLabel("Location", { exact: true }).fill("Cloudcuckooland");
    await page
      .getByText("Can't check the place right now. Continue, and it's saved as typed.")
      .waitFor();
    await cont(page).click();
    await stepHeading(page, 4).waitFor();
    await cont(page).click(); // no room chosen: Continue skips
    await stepHeading(page, 5).waitFor();
    await page.getByRole("button", { name: "Skip", exact: true }).click();

    await stepHeading(page, 6).waitFor();
    await page.getByText("Skipped: Growth path, Rooms, Household").waitFor();
    await page.getByRole("button", { name: /Rooms\s*None yet\s*Default/ }).waitFor();
    await page.getByLabel("Sanctuary name").fill("Rescue Ward");

    // No room was chosen, so the first write to fail is the reminder channels'.
    await suite.stopBackend();
    try {
      await page.getByRole("button", { name: "Enter sanctuary" }).click();
      await page
        .getByText(
          "Your zones are saved, but your reminder settings couldn't be. Try again to finish.",
        )
        .waitFor();
    } finally {
      await suite.startBackendAgain();
    }
    await page.getByRole("button", { name: "Try again" }).click();

    // A rescue starts with a photo diagnosis.
    await waitForPath(page, "/capture");
    const { profile, places, settings } = await accountRows(email);
    assert.deepEqual(places, []);
    assert.deepEqual(settings, {
      push_notifications: true,
      email_notifications: true,
    });
    assert.equal(profile.quiet_hours_end, "07:00");
    assert.equal(profile.location, "Cloudcuckooland");
    assert.equal(profile.latitude, null);
    assert.equal(profile.interface_tier, "seedling");
    assert.equal(profile.sensors_enabled, false);
    assert.equal(profile.has_pets, true);
    assert.equal(profile.naming_style, "hybrid");
    assert.deepEqual(profile.goals, ["rescue"]);
    assert.equal(profile.sanctuary_name, "Rescue Ward");
    assert.equal(profile.has_completed_onboarding, true);
  });
});

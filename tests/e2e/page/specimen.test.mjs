// A specimen's page in the browser against the real backend: the edit dialog (blank names
// refused, a change of place saved and the model asked once to re-run), photos added from a file
// and deleted, archiving with its undo, the Guardian hub's Archive section with its countdown and
// a delete for good, addresses that lead nowhere, the sanctuary list and the palette's plants.
// Every dialog is walked by keyboard: focus moves in, Tab stays inside, Escape closes.
import assert from "node:assert/strict";
import { describe, test } from "node:test";

import { assertAccessible } from "../lib/accessibility.mjs";
import { drawnPng, signedInPastOnboarding } from "../lib/page_accounts.mjs";
import { pageSuite } from "../lib/page_stack.mjs";
import { waitForPath } from "../lib/page_session.mjs";

const suite = pageSuite();

const DAY_MS = 86_400_000;

// A specimen row as identification or the wizard would leave it; the wizard is not this
// suite's subject.
async function plantFor(
  userId,
  { name, species = "Nephrolepis exaltata", dna = {}, archivedAt = null },
) {
  const [row] = await suite.backend.sql(
    `INSERT INTO public.specimens_v4 (user_id, display_name, scientific_name, dna, shadow_state,
                                      archived_at)
     VALUES ($1, $2, $3, $4, '{"status": "stable"}', $5) RETURNING id`,
    [userId, name, species, JSON.stringify(dna), archivedAt],
  );
  return row.id;
}

async function zoneFor(userId, name, type) {
  const [row] = await suite.backend.sql(
    `INSERT INTO public.user_locations (user_id, name, type) VALUES ($1, $2, $3) RETURNING id`,
    [userId, name, type],
  );
  return row.id;
}

const rowOf = async (id) =>
  (await suite.backend.sql(`SELECT * FROM public.specimens_v4 WHERE id = $1`, [id]))[0];

async function eventually(check, what) {
  const deadline = Date.now() + 10_000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) throw new Error(`never happened: ${what}`);
    await new Promise((wait) => setTimeout(wait, 100));
  }
}

async function openSpecimen(page, id, name) {
  await page.goto(`${suite.page}/specimen/${id}`);
  await page.getByRole("heading", { level: 1, name, exact: true }).waitFor();
}

const focusInDialog = (page) =>
  page.evaluate(() => document.activeElement?.closest("dialog[open]") !== null);

// The open dialog by its title, checked for what keyboard users and assistive technology need:
// focus inside at once, and inside still after Tab and Shift+Tab have gone all the way round.
async function openDialog(page, title, label) {
  const dialog = page.getByRole("dialog", { name: title });
  await dialog.waitFor();
  assert.ok(await focusInDialog(page), `focus moves into "${title}"`);
  const stops = await dialog.evaluate(
    (element) => element.querySelectorAll("button, input, a[href]").length,
  );
  for (const key of ["Tab", "Shift+Tab"]) {
    for (let press = 0; press <= stops + 1; press += 1) {
      await page.keyboard.press(key);
      assert.ok(await focusInDialog(page), `${key} stays inside "${title}"`);
    }
  }
  await assertAccessible(page, { label });
  return dialog;
}

const toast = (page, title) =>
  page.locator(".toast").filter({ has: page.getByText(title, { exact: true }) });

describe("the specimen's record", () => {
  test("edit: blank names are refused, a change of place is saved and recalibrates once", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "edit");
    await zoneFor(userId, "Kitchen", "indoor");
    const patio = await zoneFor(userId, "Patio", "outdoor");
    const id = await plantFor(userId, {
      name: "Fern",
      dna: {
        inception_env: { location_context: "Kitchen" },
        horticulture_intelligence: {
          light_requirement: "Bright indirect, no afternoon sun",
        },
      },
    });
    let calibrations = 0;
    page.on("request", (request) => {
      if (request.method() === "POST" && request.url().includes("/functions/v1/calibrate-specimen"))
        calibrations += 1;
    });

    await openSpecimen(page, id, "Fern");
    await page.getByText("Nephrolepis exaltata", { exact: true }).waitFor();
    await page.getByText("Kitchen", { exact: false }).first().waitFor();
    await page.getByText("Bright indirect, no afternoon sun", { exact: true }).waitFor();
    await assertAccessible(page, { label: "the specimen's page" });

    // Escape closes an untouched dialog at once, and focus returns to where it was.
    await page.getByRole("button", { name: "Edit", exact: true }).click();
    await openDialog(page, "Edit specimen", "the edit dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    assert.equal(
      await page.evaluate(() => document.activeElement?.textContent),
      "Edit",
      "focus is back on the button that opened the dialog",
    );

    await page.getByRole("button", { name: "Edit", exact: true }).click();
    const dialog = await openDialog(page, "Edit specimen", "the edit dialog");
    const name = dialog.getByRole("textbox", { name: "Display name" });
    const save = dialog.getByRole("button", { name: "Save changes" });
    await name.fill("   ");
    await dialog.getByText("A display name is required.").waitFor();
    assert.ok(await save.isDisabled(), "a blank name cannot be saved");
    await assertAccessible(page, {
      label: "the edit dialog with a blank name",
    });

    // Closing with changes asks first; keeping on editing keeps them.
    await page.keyboard.press("Escape");
    await page.getByRole("dialog", { name: "Discard your changes?" }).waitFor();
    await assertAccessible(page, { label: "the discard question" });
    await page.getByRole("button", { name: "Keep editing" }).click();
    assert.equal(await name.inputValue(), "   ");

    // In the ground in an indoor room: the note says how care will treat it.
    const inGround = dialog.getByRole("switch", {
      name: "Planted directly in the ground",
    });
    await inGround.check();
    await dialog.getByText("Counts as outdoor for care.").waitFor();
    await inGround.uncheck();
    await dialog.getByText("Counts as outdoor for care.").waitFor({ state: "detached" });

    await name.fill("  Maidenhair ");
    await dialog.getByRole("combobox", { name: "Location" }).fill("Patio");
    await save.click();
    await toast(page, "Specimen updated").waitFor();
    await page.getByRole("dialog").waitFor({ state: "detached" });
    await page.getByRole("heading", { level: 1, name: "Maidenhair" }).waitFor();

    const row = await rowOf(id);
    assert.equal(row.display_name, "Maidenhair");
    assert.equal(row.dna.inception_env.location_context, "Patio");
    assert.equal(row.dna.location_id, patio);
    assert.equal(row.dna.placement_type, "outdoor");
    assert.equal(
      row.dna.horticulture_intelligence.light_requirement,
      "Bright indirect, no afternoon sun",
      "an untouched light preference keeps its detail",
    );
    await eventually(() => calibrations >= 1, "the model is asked to re-run");
    await page.getByText("Outdoors", { exact: false }).waitFor();
    await new Promise((wait) => setTimeout(wait, 500));
    assert.equal(calibrations, 1, "one recalibration for one save");
  });

  test("a photo from a file becomes the cover and can be deleted", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "photo");
    const id = await plantFor(userId, {
      name: "Calathea",
      species: "Goeppertia orbifolia",
    });
    await openSpecimen(page, id, "Calathea");
    await page.getByText("No photos yet. Add one to follow how it grows.").waitFor();

    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Add a photo" }).click();
    await (
      await chooser
    ).setFiles({
      name: "calathea.png",
      mimeType: "image/png",
      buffer: await drawnPng(page, { width: 48, height: 32, colour: "#3e7a5a" }),
    });
    await toast(page, "Photo added").waitFor();

    const [photo] = await suite.backend.sql(
      `SELECT id, image_url FROM public.plant_images WHERE specimen_id = $1`,
      [id],
    );
    assert.match(photo.image_url, new RegExp(`/plant-images/${userId}/${id}/\\d+\\.jpg`));
    assert.equal((await rowOf(id)).image_url, photo.image_url, "the new photo is the cover");
    const cover = page.getByRole("img", { name: "Cover photo of Calathea" });
    await eventually(
      async () => (await cover.getAttribute("src"))?.includes("token=") ?? false,
      "the cover is shown through a signed address",
    );
    const photos = page.getByRole("list", { name: "Photos" });
    assert.equal(await photos.getByRole("listitem").count(), 1);
    await assertAccessible(page, { label: "the specimen's page with a photo" });

    await photos.getByRole("button", { name: /^Delete photo from / }).click();
    await toast(page, "Photo deleted").waitFor();
    await photos.waitFor({ state: "detached" });
    const left = await suite.backend.sql(
      `SELECT id FROM public.plant_images WHERE specimen_id = $1`,
      [id],
    );
    assert.deepEqual(left, []);
    assert.equal((await rowOf(id)).image_url, null, "no photo, no cover");
  });

  test("archiving leaves the page with an undo that brings the plant back", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "undo");
    const id = await plantFor(userId, { name: "Pilea" });
    await openSpecimen(page, id, "Pilea");

    // "Delete permanently now" turns the same dialog into the delete question.
    await page.getByRole("button", { name: "Archive", exact: true }).click();
    const dialog = await openDialog(page, "Archive Pilea?", "the archive dialog");
    await dialog.getByRole("button", { name: "Delete permanently now" }).click();
    await openDialog(page, "Delete Pilea?", "the delete question in the archive dialog");
    await page.keyboard.press("Escape");
    await page.getByRole("dialog").waitFor({ state: "detached" });
    assert.ok(await rowOf(id), "cancelling deletes nothing");

    await page.getByRole("button", { name: "Archive", exact: true }).click();
    await openDialog(page, "Archive Pilea?", "the archive dialog");
    await page.getByRole("dialog").getByRole("button", { name: "Archive", exact: true }).click();
    await waitForPath(page, "/sanctuary");
    const archived = toast(page, "Specimen archived");
    await archived
      .getByText(
        "Pilea is in your Archive. Reminders stop, and it is deleted after 30 days unless you restore it.",
      )
      .waitFor();
    assert.ok((await rowOf(id)).archived_at, "the row is archived");
    await archived.getByRole("button", { name: "Undo" }).click();
    await toast(page, "Specimen restored").getByText("Pilea is back in your sanctuary.").waitFor();
    assert.equal((await rowOf(id)).archived_at, null);
    await page.getByRole("link", { name: /^Pilea/ }).waitFor();
  });

  test("the Archive section counts down, and a delete there leaves nothing to open", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "archive");
    const older = await plantFor(userId, {
      name: "Old Monstera",
      archivedAt: new Date(Date.now() - 30 * DAY_MS + 3_600_000).toISOString(),
    });
    const id = await plantFor(userId, { name: "Begonia" });
    await openSpecimen(page, id, "Begonia");
    await page.getByRole("button", { name: "Archive", exact: true }).click();
    await openDialog(page, "Archive Begonia?", "the archive dialog");
    await page.getByRole("dialog").getByRole("button", { name: "Archive", exact: true }).click();
    await toast(page, "Specimen archived").waitFor();

    await page.goto(`${suite.page}/guardian?section=archived`);
    await page
      .getByText(
        "Specimens you've archived are kept here for 30 days, then permanently deleted. Restore one anytime to bring it back to your sanctuary.",
      )
      .waitFor();
    const cards = page.locator(".archived-card");
    await cards.first().waitFor();
    const texts = await cards.allInnerTexts();
    assert.equal(texts.length, 2);
    assert.match(texts[0], /^Begonia\s+Archived \w{3} \d{1,2}, \d{4} · Auto-deletes in 30 days/);
    assert.match(texts[1], /^Old Monstera\s+Archived .* · Auto-deletes tomorrow/);
    await assertAccessible(page, { label: "the Archive section" });

    // The archived page is read-only, with the same countdown and its two ways out.
    await cards.first().getByRole("link", { name: "Begonia" }).click();
    await page.getByText("Auto-deletes in 30 days").waitFor();
    assert.equal(await page.getByRole("button", { name: "Edit", exact: true }).count(), 0);
    // Scoped to the page: the archive list can still be leaving the screen.
    await page
      .getByRole("article")
      .filter({ has: page.getByRole("heading", { level: 1, name: "Begonia" }) })
      .getByRole("button", { name: "Restore" })
      .waitFor();
    await assertAccessible(page, { label: "an archived specimen's page" });
    await page.goBack();

    await cards.first().getByRole("button", { name: "Delete now" }).click();
    const dialog = await openDialog(page, "Delete Begonia?", "the delete dialog");
    await dialog.getByRole("button", { name: "Delete", exact: true }).click();
    await toast(page, "Specimen deleted")
      .getByText("Begonia and all its data were removed.")
      .waitFor();
    await eventually(async () => (await cards.count()) === 1, "the deleted plant leaves the list");
    assert.equal(await rowOf(id), undefined);
    assert.ok(await rowOf(older), "the other archived plant stays");

    await cards.first().getByRole("button", { name: "Restore" }).click();
    await toast(page, "Specimen restored")
      .getByText("Old Monstera is back in your sanctuary.")
      .waitFor();
    await page
      .getByText(
        "Nothing archived. Specimens you archive will wait here for 30 days before they're deleted.",
      )
      .waitFor();
    assert.equal((await rowOf(older)).archived_at, null);

    await page.goto(`${suite.page}/specimen/${id}`);
    await page.getByRole("heading", { name: "Specimen not found" }).waitFor();
    await page.getByText("The specimen you opened is unavailable.").waitFor();
  });

  test("an archived page deletes for good from its banner and leaves for the collection", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "banner");
    const id = await plantFor(userId, {
      name: "Hoya",
      archivedAt: new Date().toISOString(),
    });
    await openSpecimen(page, id, "Hoya");
    await page.getByRole("button", { name: "Delete now" }).click();
    const dialog = await openDialog(page, "Delete Hoya?", "the delete dialog on the page");
    await dialog.getByRole("button", { name: "Delete", exact: true }).click();
    await toast(page, "Specimen deleted").waitFor();
    await waitForPath(page, "/sanctuary");
    assert.equal(await rowOf(id), undefined);
  });

  test("an unknown id and a malformed id are not found, the latter without asking", async () => {
    const { page } = await signedInPastOnboarding(suite, "missing");
    const reads = [];
    page.on("request", (request) => {
      if (request.url().includes("/rest/v1/specimen_shadow_v5")) reads.push(request.url());
    });
    await page.goto(`${suite.page}/specimen/6f1c2b9e-4a57-4d0b-9c1e-2f8a3b4c5d6e`);
    await page.getByRole("heading", { name: "Specimen not found" }).waitFor();
    await assertAccessible(page, { label: "an unknown specimen" });
    const asked = reads.length;
    assert.ok(asked >= 1, "an unknown id is looked up");

    await page.goto(`${suite.page}/specimen/not-a-specimen`);
    await page.getByRole("heading", { name: "Specimen not found" }).waitFor();
    await assertAccessible(page, { label: "a malformed specimen address" });
    assert.equal(reads.length, asked, "a malformed id is never sent");
  });
});

describe("the collection", () => {
  test("the sanctuary lists live plants and the palette finds them", async () => {
    const { page, userId } = await signedInPastOnboarding(suite, "list");
    const id = await plantFor(userId, {
      name: "Ficus",
      species: "Ficus lyrata",
    });
    await plantFor(userId, {
      name: "Gone",
      archivedAt: new Date().toISOString(),
    });

    await page.goto(`${suite.page}/sanctuary`);
    const list = page.getByRole("list", { name: "Your specimens" });
    await list.getByRole("link", { name: /^Ficus/ }).waitFor();
    assert.equal(await list.getByRole("link", { name: /^Gone/ }).count(), 0);
    await assertAccessible(page, { label: "the sanctuary list" });
    await page.keyboard.press("Control+k");
    const palette = page.getByRole("dialog", { name: "Command palette" });
    await palette.getByRole("combobox").fill("lyrata");
    await palette.getByRole("option", { name: /Ficus/ }).waitFor();
    await page.keyboard.press("Enter");
    await waitForPath(page, `/specimen/${id}`);
    await page.getByRole("heading", { level: 1, name: "Ficus" }).waitFor();
  });
});

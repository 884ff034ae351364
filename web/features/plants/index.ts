// What other features and the routes may use of specimens: the record, its reads and its writes.

// The projection and the words a specimen shows.
export { projectSpecimen, EPOCH_INSTANT } from "./model/specimen";
export type { Specimen, SpecimenRow, SpecimenAlternative, PropagationPlan } from "./model/specimen";
export { deriveStatus, STATUS_LABEL, STATUS_TONE } from "./model/status";
export type { SpecimenStatus, StatusTone } from "./model/status";
export { specimenFlag, SPECIMEN_FLAG_ORDER, FLAG_LABEL, FLAG_TONE } from "./model/flag";
export type { SpecimenFlag, FlagTone } from "./model/flag";
export {
  specimenSoil,
  projectMoisture,
  soilBand,
  SOIL_BAND_FLOOR,
  DEFAULT_DEPLETION_PCT_PER_DAY,
} from "./model/soil";
export type { SoilBand, SpecimenSoil } from "./model/soil";
export {
  diseaseDetail,
  hasRecordedSymptom,
  parseShadowState,
  meaningful,
  pestDetail,
  lightVerdict,
} from "./model/shadow";
export type { LightVerdict } from "./model/shadow";
export {
  propagationStage,
  propagationStageOf,
  isPropagating,
  PROPAGATION_WINDOW_DAYS,
  DEFAULT_PROPAGATION_WINDOW_DAYS,
} from "./model/propagation";
export type { PropagationPhase, PropagationRecord, PropagationStage } from "./model/propagation";
export { SPECIMEN_WORDS, type SpecimenWords } from "./model/words";
// How a loosely typed document field reads: one decoding for every feature that reads the model.
export {
  num as docNumber,
  text as docText,
  section as docSection,
  isDoc,
  type Doc,
} from "./model/coerce";

// Where a specimen stands and the light it wants.
export { findRoomByName, resolveSpecimenPlacement } from "./model/placement";
export type { SpecimenPlacement } from "./model/placement";
export { lightRequirement, requirementTier } from "./model/light";
export type { LightRequirement, LightRequirementClass, RequirementTier } from "./model/light";
export { lightCardView } from "./model/light-card";
export type { LightCardInput, LightCardView, LightMoveTarget } from "./model/light-card";

// The archive.
export { daysUntilPurge, archiveCountdown, ARCHIVE_RETENTION_DAYS } from "./model/archive";

// Soil and edits.
export { SOIL_DRAINAGE, applySoilSelection, soilNameKey } from "./model/soil-selection";
export type { SoilChoice, SoilDrainage } from "./model/soil-selection";
export { MetadataPatchError, needsRecalibration } from "./model/metadata-patch";
export type { PotChoice, SpecimenMetadataPatch } from "./model/metadata-patch";
export type { CreateSpecimenInput, SpecimenOrigin } from "./model/create-dna";
export { summariseHistory, type SpecimenHistory } from "./model/history";

// Reads.
export { useSanctuary, selectSanctuary } from "./data/sanctuary";
export {
  useSpecimen,
  fetchSpecimen,
  isSpecimenId,
  isSpecimenNotFound,
  SpecimenNotFoundError,
} from "./data/specimen-read";
export { useArchivedSpecimens } from "./data/archived";
export { usePotSizes, useSoilTypes } from "./data/catalogues";
export type { PotSize, SoilType } from "./model/catalogue";
export { usePlantImages, type PlantImage, type PlantImages } from "./data/plant-images";
export { useSpecimenHistory } from "./data/specimen-history";

// Writes.
export { useCreateSpecimen, type CreatedSpecimen } from "./data/create-specimen";
export { useUpdateSpecimen, type UpdateSpecimenInput } from "./data/update-specimen";
export {
  useEditSpecimenMetadata,
  saveSpecimenMetadata,
  type EditSpecimenMetadataInput,
} from "./data/edit-metadata";
export { useArchiveSpecimen, useRestoreSpecimen } from "./data/archive";
export { useDeleteSpecimen } from "./data/delete-specimen";
export { useAddSpecimenPhoto, useDeleteSpecimenPhoto } from "./data/photo-hooks";
export type { DeleteSpecimenPhotoInput } from "./data/photo-hooks";
export { AddSpecimenPhotoError } from "./data/photos";
export type { AddSpecimenPhotoInput, DeletedSpecimenPhoto } from "./data/photos";
export { persistSpecimenPhoto } from "./data/persist-photo";
export { postCalibrateSpecimen, CalibrateHttpError } from "./data/calibrate";

// The specimen screens: the page, its dialogs and the pieces other screens show.
export { SpecimenPage } from "./screens/specimen-page";
export { specimenLoadState, type SpecimenLoadState } from "./screens/specimen-load-state";
export { archiveWithUndo, type ArchiveWithUndoParts } from "./screens/archive-with-undo";
export { useArchiveWithUndo } from "./screens/use-archive-with-undo";
export { DeleteSpecimenDialog } from "./screens/dialogs/delete-specimen-dialog";
export { SpecimenIntakeSheet, type IntakeOutcome } from "./screens/dialogs/specimen-intake-sheet";
export { SpecimenImage } from "./screens/specimen-image";
export { specimenDisplayName } from "./screens/specimen-name";
export { useSpecimensText, type SpecimensText } from "./screens/use-specimens-text";
export { ArchiveExits } from "./screens/archive-exits";

// The dialog frame and its pieces, for other features' dialogs to look and behave the same.
export { ModalDialog } from "./screens/dialogs/modal-dialog";
export { useClosing } from "./screens/dialogs/use-closing";
export { ChipGroup, type Chip } from "./screens/dialogs/chip-group";
export { propagationReadySeasons } from "./screens/specimen-propagation-ready";
export {
  provideSpecimenCare,
  type SpecimenCareSlots,
  type SpecimenHydrateRequestProps,
  type RemoveCareEntryProps,
} from "./screens/specimen-care-slot";

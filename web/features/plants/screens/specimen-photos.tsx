import { ImagePlus, Trash2 } from "lucide-react";
import { useState } from "react";
import { FORMATTER_ACQUIRED_LONG, parseDate } from "@core/i18n/dates";
import { useOutcomeToast } from "@core/toasts/toast-context";
import { usePlantImages, type PlantImage } from "../data/plant-images";
import { useAddSpecimenPhoto, useDeleteSpecimenPhoto } from "../data/photo-hooks";
import type { Specimen } from "../model/specimen";
import { pickSpecimenPhoto } from "./photo-file";
import { SpecimenImage } from "./specimen-image";
import { useSpecimensText } from "./use-specimens-text";

interface SpecimenPhotosProps {
  specimen: Pick<Specimen, "id">;
  readOnly: boolean;
}

const takenOn = (photo: PlantImage) => {
  const date = parseDate(photo.takenAt);
  return date ? FORMATTER_ACQUIRED_LONG.format(date) : "—";
};

/** The plant's photos, newest first; the newest added becomes its cover. */
export function SpecimenPhotos({ specimen, readOnly }: SpecimenPhotosProps) {
  const { text } = useSpecimensText();
  const toast = useOutcomeToast();
  const photos = usePlantImages(specimen.id);
  const add = useAddSpecimenPhoto();
  const remove = useDeleteSpecimenPhoto();
  const [removing, setRemoving] = useState<string | null>(null);
  const [picking, setPicking] = useState(false);
  const uploading = picking || add.isPending;

  async function addPhoto() {
    setPicking(true);
    const picked = await pickSpecimenPhoto().finally(() => setPicking(false));
    if (picked.status === "cancelled") return;
    if (picked.status === "refused") {
      toast.show({ tone: "destructive", title: text("photos.addFailed") });
      return;
    }
    add.mutate(
      {
        plantId: specimen.id,
        imageBase64: picked.imageBase64,
        thumbBase64: picked.thumbBase64,
        caption: text("photos.caption"),
      },
      {
        onSuccess: () => toast.show({ tone: "success", title: text("photos.added") }),
        onError: () => toast.show({ tone: "destructive", title: text("photos.addFailed") }),
      },
    );
  }

  function removePhoto(photo: PlantImage) {
    setRemoving(photo.id);
    remove.mutate(
      { imageId: photo.id, plantId: specimen.id },
      {
        onSuccess: () => toast.show({ tone: "success", title: text("photos.removed") }),
        onError: () => toast.show({ tone: "destructive", title: text("photos.removeFailed") }),
        onSettled: () => setRemoving(null),
      },
    );
  }

  const images = photos.data?.images ?? [];
  return (
    <section className="specimen-section" aria-labelledby="specimen-photos-title">
      <div className="specimen-section__head">
        <h2 id="specimen-photos-title">{text("photos.title")}</h2>
        {!readOnly && (
          <button
            type="button"
            className="button"
            disabled={uploading}
            onClick={() => void addPhoto()}
          >
            <ImagePlus aria-hidden="true" />
            <span>{uploading ? text("photos.uploading") : text("photos.add")}</span>
          </button>
        )}
      </div>
      {photos.isError && !photos.data && <p className="form-error">{text("photos.loadFailed")}</p>}
      {photos.data && images.length === 0 && (
        <p className="specimen-section__empty">{text("photos.empty")}</p>
      )}
      {images.length > 0 && (
        <ul className="specimen-photos" aria-label={text("photos.title")}>
          {images.map((photo) => (
            <li key={photo.id} className="specimen-photos__item">
              <SpecimenImage url={photo.url} alt={text("photos.photo", { date: takenOn(photo) })} />
              {!readOnly && (
                <button
                  type="button"
                  className="icon-button specimen-photos__remove"
                  aria-label={text("photos.remove", { date: takenOn(photo) })}
                  disabled={removing !== null}
                  onClick={() => removePhoto(photo)}
                >
                  <Trash2 aria-hidden="true" />
                </button>
              )}
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}

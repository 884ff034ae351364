-- Screenshots sent with feedback reports: a private bucket whose objects lie under their
-- sender's user-id folder like every private bucket's, so the storage's row rules cover them as
-- they are. The page refuses screenshots over 20 MB, and so does the bucket.
INSERT INTO storage.buckets (id, name, public, file_size_limit)
VALUES ('feedback-images', 'feedback-images', false, 20971520);

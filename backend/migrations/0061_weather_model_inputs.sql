-- What the backend's weather service adds to each stored hour besides the temperature and
-- humidity the page reads: the plant model's rain and evaporative demand.
ALTER TABLE public.weather_readings
  ADD COLUMN precipitation_mm double precision,
  ADD COLUMN et0_mm double precision;

// Stands in while no game source exists.

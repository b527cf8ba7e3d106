// Sources of this subsystem arrive with their features.

"""Marigolds, poppies and small blue flowers along the new stream."""

import picnic_props

picnic_props.wildflowers()

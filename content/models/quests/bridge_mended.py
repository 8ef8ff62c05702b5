"""The whole rope bridge with new planks."""

import bridge_props

bridge_props.mended()

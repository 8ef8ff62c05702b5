"""Bunting along the bridge's ropes."""

import bridge_props

bridge_props.bridge_bunting()
